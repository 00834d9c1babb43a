/*
 * Tests the window's opacity and its loaded flag, both on the window and as the model objects
 * "window.opacity" and "window.loaded", which exist only when something in the skin asks for them.
 * An opacity comes from the skin's attribute, the window's setter or the model parameter, and
 * reaches the native window as an alpha, which the tests read back from the frame. While the view
 * is in no native window the value is stored and applied later. PARAM_LINK elements make the skin
 * refer to a property and show its changes arriving at another parameter.
 */
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"

#include <memory>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;

class CGUISkinWindowPropertiesTest : public SkinWindowFixture
{
protected:
    // Null is an expected answer here: several tests use it to show that the skin did not get the
    // property.
    template <class I>
    I* Find(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
    // Asks the native window itself and not the skin window, so it shows what was really applied.
    // It also works before a skin is created, since the frame is there already.
    double Alpha() { return ObjCSend<double>(m_Frame.GetNativeHandle(), "alphaValue"); }
    // ValueToText allocates the text and leaves it to the caller, so it is copied before delete[]
    // frees it. The method is static because the reader widget of the last test calls it without a
    // fixture object.
    static std::string Text(const IConstCaptureParam& param)
    {
        char* text = nullptr;
        param.GetInfo().GetValueToText()->ValueToText(param.GetValue(), text);
        const std::string result(text);
        delete[] text;
        return result;
    }
};

// The alpha the window gets for an opacity: the integer part of x * 220 + 35.5, over 255.
double ExpectedAlpha(double opacity)
{
    // The cast cuts off the fraction: opacity 0.5 gives 145.5, so 145 / 255 or about 0.569, and
    // opacity 1 gives 255.5, so 255 / 255. The division is done in float, which is why most
    // comparisons allow 1e-6.
    return static_cast<float>(static_cast<int>(opacity * 220 + 35.5)) / 255.0f;
}

TEST_F(CGUISkinWindowPropertiesTest, TheOpacityAttributeIsReadAsANumberOrAPercentageAndLimitedTo0To1)
{
    // A bare number is a factor, not a percentage: "3" means 300 % and is limited to 1, as "150%"
    // is. An empty text gives 1, the same as no attribute.
    const struct
    {
        const char* text;
        double opacity;
    } cases[] = {{"50%", 0.5}, {"0.25", 0.25}, {"150%", 1.0}, {"3", 1.0}, {"2", 1.0}, {"-1", 0.0}, {"", 1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The attribute is read at the load, so each case creates the window anew and destroys it
        // at the end.
        ASSERT_TRUE(Create(WriteSkin(std::string("width='10' height='10' window.opacity='") + c.text + "'")));
        EXPECT_DOUBLE_EQ(c.opacity, m_Window.GetWindowOpacity());
        EXPECT_NEAR(ExpectedAlpha(c.opacity), Alpha(), 1e-6);
        // The skin never refers to the window properties: it has neither.
        EXPECT_EQ(nullptr, Find<ICaptureParam>("window.opacity"));
        EXPECT_EQ(nullptr, Find<IConstCaptureParam>("window.loaded"));
        m_Window.Destroy();
    }
    // Opacity 0 still leaves the window about 14 % visible, opacity 1 makes it opaque.
    EXPECT_NEAR(35.0 / 255.0, ExpectedAlpha(0.0), 1e-6);
    // Exact, since 255 / 255 has no rounding error.
    EXPECT_EQ(1.0, ExpectedAlpha(1.0));
}

TEST_F(CGUISkinWindowPropertiesTest, SettingTheOpacityNotifiesOnlyChangesAndOnlyWithANativeWindow)
{
    CRunCounter changed;
    m_Window.GetWindowOpacityChangedEvent().AddListener(&changed);
    // Without a native window the value is only stored.
    m_Window.SetWindowOpacity(0.4);
    EXPECT_EQ(0.4, m_Window.GetWindowOpacity());
    EXPECT_EQ(0, changed.m_Count);
    // The frame keeps its full alpha, as the skin window has no native window to pass 0.4 to.
    EXPECT_EQ(1.0, Alpha());

    // Creation starts from opacity 1.
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'")));
    // The 0.4 stored before is gone, and the creation has raised the event once.
    EXPECT_EQ(1.0, m_Window.GetWindowOpacity());
    EXPECT_EQ(1, changed.m_Count);
    m_Window.SetWindowOpacity(0.5);
    EXPECT_EQ(2, changed.m_Count);
    EXPECT_NEAR(ExpectedAlpha(0.5), Alpha(), 1e-6);
    // Writing the value already held is no change and raises nothing.
    m_Window.SetWindowOpacity(0.5);
    EXPECT_EQ(2, changed.m_Count);
    // Reapplying is no change of the value either, so the count stays at 2.
    m_Window.ReapplyWindowOpacity();
    EXPECT_EQ(2, changed.m_Count);
    // The stored value keeps what was written; only the alpha is limited.
    m_Window.SetWindowOpacity(7.0);
    EXPECT_EQ(3, changed.m_Count);
    EXPECT_EQ(1.0, Alpha());
    EXPECT_EQ(1.0, m_Window.GetWindowOpacity());
    m_Window.SetWindowOpacity(-2.0);
    EXPECT_NEAR(ExpectedAlpha(0.0), Alpha(), 1e-6);
    EXPECT_EQ(-2.0, m_Window.GetWindowOpacity());
    m_Window.GetWindowOpacityChangedEvent().RemoveListener(&changed);
}

TEST_F(CGUISkinWindowPropertiesTest, AViewMovedIntoAWindowGetsTheStoredOpacity)
{
    // A parent view that is in no window yet.
    const id loose = ObjCSend<id, NSRect>(ObjCSend(objc_getClass("NSView"), "alloc"), "initWithFrame:",
                                          NSMakeRect(0, 0, 100, 100));
    // The parent widget sits on the loose view, so the skin's view has a parent but no native
    // window.
    Zolva::GUI::CIsolationWidget parent;
    parent.SetSize(Zolva::Core::C2DSize(100, 100));
    ASSERT_TRUE(parent.Create(static_cast<NSView*>(loose)));
    ASSERT_TRUE(m_Window.CreateWithSkin(parent, WriteSkin("width='10' height='10'").c_str(), true));
    CRunCounter changed;
    m_Window.GetWindowOpacityChangedEvent().AddListener(&changed);
    m_Window.SetWindowOpacity(0.5);
    // Stored without a notification and without touching the frame, as before any creation.
    EXPECT_EQ(0, changed.m_Count);
    EXPECT_EQ(1.0, Alpha());
    // Moving the outer view into the frame's window brings the skin's view along, and this alone
    // must apply the stored 0.5, with no further call on the skin window.
    ObjCSend<void, id>(ObjCSend(m_Frame.GetNativeHandle(), "contentView"), "addSubview:", loose);
    EXPECT_NEAR(ExpectedAlpha(0.5), Alpha(), 1e-6);
    EXPECT_EQ(0.5, m_Window.GetWindowOpacity());
    m_Window.GetWindowOpacityChangedEvent().RemoveListener(&changed);
    // Taken down from the inside out: the skin, then its parent widget, then the reference that
    // alloc gave the test. The content view holds a reference of its own.
    m_Window.Destroy();
    parent.Destroy();
    ObjCSend<void>(loose, "release");
}

TEST_F(CGUISkinWindowPropertiesTest, TheOpacityPropertyStartsAtTheInitialOpacityAndNotifiesEveryWrite)
{
    // The link is what makes the skin refer to "window.opacity"; without it the lookup below would
    // give null.
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10' window.opacity='50%'",
                                 "<PARAM id='seen' min='0' max='1' default='0'/>"
                                 "<PARAM_LINK from='window.opacity' to='seen'/>")));
    ICaptureParam* opacity = Find<ICaptureParam>("window.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_EQ(0.5, opacity->GetValue());
    // The default is the opacity the skin asked for, not 1.
    EXPECT_EQ(0.5, opacity->GetInfo().GetDefaultValue());
    EXPECT_EQ(0.0, opacity->GetInfo().GetMin());
    EXPECT_EQ(1.0, opacity->GetInfo().GetMax());
    EXPECT_EQ("0.50", Text(*opacity));
    CRunCounter notified;
    opacity->GetValueChangedEvent().AddListener(&notified);
    opacity->SetValue(0.3);
    opacity->SetValue(0.3);
    // Two equal writes give two notifications, unlike SetWindowOpacity, which is silent when the
    // value stays the same.
    EXPECT_EQ(2, notified.m_Count);
    EXPECT_EQ(0.3, m_Window.GetWindowOpacity());
    EXPECT_NEAR(ExpectedAlpha(0.3), Alpha(), 1e-6);
    // The link has carried the value on to a parameter that started at 0.
    EXPECT_DOUBLE_EQ(0.3, Find<ICaptureParam>("seen")->GetValue());
    // A change made on the window directly is not the parameter's.
    m_Window.SetWindowOpacity(0.6);
    EXPECT_EQ(2, notified.m_Count);
    // The parameter reads the window's value, so it gives 0.6 although its own event was not
    // raised.
    EXPECT_EQ(0.6, opacity->GetValue());
    opacity->GetValueChangedEvent().RemoveListener(&notified);
}

TEST_F(CGUISkinWindowPropertiesTest, TheLoadedPropertyTurnsLoadedWhenTheLoadCompletesAndNotifiesThen)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", "<PARAM id='seen' min='0' max='1' default='0'/>"
                                                           "<PARAM_LINK from='window.loaded' to='seen'/>")));
    IConstCaptureParam* loaded = Find<IConstCaptureParam>("window.loaded");
    ASSERT_NE(nullptr, loaded);
    // The properties are made one by one: a reference to "window.loaded" does not bring
    // "window.opacity" with it.
    EXPECT_EQ(nullptr, Find<ICaptureParam>("window.opacity"));
    EXPECT_EQ(1.0, loaded->GetValue());
    EXPECT_EQ("Loaded", Text(*loaded));
    // The default stays "not loaded" while the current value is 1.
    EXPECT_EQ(0.0, loaded->GetInfo().GetDefaultValue());
    // The link followed the property when the load completed, after the model was finished and enabled.
    EXPECT_EQ(1.0, Find<ICaptureParam>("seen")->GetValue());

    // Unloading disconnects the property before the loaded flag is cleared: it reads its default then.
    CRunCounter notified;
    loaded->GetValueChangedEvent().AddListener(&notified);
    CRunCounter windowLoaded;
    m_Window.GetLoadedEvent().AddListener(&windowLoaded);
    m_Window.Destroy();
    // The unload is announced by the window's own event alone; the property, already disconnected,
    // stays silent.
    EXPECT_EQ(1, windowLoaded.m_Count);
    EXPECT_EQ(0, notified.m_Count);
    m_Window.GetLoadedEvent().RemoveListener(&windowLoaded);
}

TEST_F(CGUISkinWindowPropertiesTest, ReadBeforeTheLoadCompletesTheLoadedPropertyIsNotLoaded)
{
    // A custom widget reads the property when it connects, at the end of the parse: not loaded yet.
    AddFillElement();
    // Makes a widget for the READER element that looks the property up while the skin is still
    // being parsed, a moment the test could not reach from outside.
    class CReadingFactory : public Zolva::AppEngine::ICustomWidgetFactory
    {
    public:
        class CReader : public CFillAppGui
        {
        public:
            explicit CReader(std::string* seen) : CFillAppGui(0, 1, 1, nullptr), m_pSeen(seen) {}
            bool Connect(Zolva::AppEngine::IAppGuiConnect& connect) override
            {
                // The skin text does not name "window.loaded", so this lookup is the reference
                // that brings the property into the model.
                Zolva::Runtime::IDynamicObject* object = connect.FindObject("window.loaded");
                if (!object)
                    return false;
                // The object is asked for its read-only parameter interface by the kind's
                // identifier, and may not have it.
                IConstCaptureParam* param = Zolva::Runtime::TDynamicInterface<IConstCaptureParam>::Find(
                    *object, Zolva::AppEngine::TModelObjectKind<IConstCaptureParam>::GetId());
                if (param)
                    *m_pSeen = CGUISkinWindowPropertiesTest::Text(*param);
                return param != nullptr;
            }
            // Points to a string of the test, so the text read survives the widget.
            std::string* m_pSeen;
        };
        Zolva::AppEngine::IAppGui* CreateAppGui(const Zolva::Containers::IConstNamedAttributes&) const override
        {
            return new CReader(m_pSeen);
        }
        // Must be set before the load, since the widget writes through it when it connects.
        std::string* m_pSeen = nullptr;
    };
    std::string seen;
    CReadingFactory factory;
    factory.m_pSeen = &seen;
    m_Window.GetSkinLoader().AddCustomWidgetFactory("READER", &factory, false);
    ASSERT_TRUE(Create(WriteSkin("", "<READER/>")));
    EXPECT_EQ("Not loaded", seen);
    // The same property, read after Create returned, has turned.
    EXPECT_EQ("Loaded", Text(*Find<IConstCaptureParam>("window.loaded")));
}

} // namespace
