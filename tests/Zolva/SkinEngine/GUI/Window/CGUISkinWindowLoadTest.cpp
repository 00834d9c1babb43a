/*
 * Loads skins from files into a skin window and checks what the window, its skin data and its
 * model hold after a good load, after the view is destroyed and after a load that fails. The
 * parameter state outlives the view: Destroy saves the value of a persistent parameter, a failed
 * load must leave that value alone, and the next skin that declares the parameter receives it.
 */
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace {

using namespace SkinWindowTest;
using Zolva::Core::C2DSize;

class CGUISkinWindowLoadTest : public SkinWindowFixture
{
protected:
    // Also called with no skin loaded, after Destroy and after a failed load, so the model has to
    // outlive the skin's contents.
    Zolva::AppEngine::ISkinModel& Model() { return m_Window.GetSkinUI().GetSkinModel(); }
    // Gives null when the loaded model has no such parameter. The pointer is looked up again after
    // a new load and not kept across Destroy.
    Zolva::DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(Model().GetAllObjects(),
                                                                                          id, false);
    }
    // The value of the parameter in the saved state; -1 when it has none.
    double SavedValue(const char* id) const
    {
        for (const auto& item : m_Window.GetSavedState().GetParams())
            if (item.GetName() == id)
                return item.GetValue();
        // -1 lies outside the 0 to 1 range of the parameter tested here, so it cannot pass for a
        // saved value.
        return -1;
    }
};

TEST_F(CGUISkinWindowLoadTest, ASkinWithoutAttributesIsAWindowlessRootOnBlackWithTheDefaultsAnd20By20)
{
    ASSERT_TRUE(Create(WriteSkin("")));
    EXPECT_TRUE(m_Window.IsLoaded());
    EXPECT_TRUE(m_Window.GetShowWarnings());
    EXPECT_FALSE(m_Window.GetShowInfo());
    EXPECT_STREQ("2.0", m_Window.GetFormatVersion());
    EXPECT_STREQ("", m_Window.GetName());
    EXPECT_STREQ("", m_Window.GetAuthor());
    EXPECT_EQ(0, m_Window.GetRefreshPriority());
    // Without the attribute there is no action object at all.
    EXPECT_EQ(nullptr, m_Window.GetRightClickAction());
    // Automatic size over nothing: the window is given 20 x 20.
    EXPECT_EQ(C2DSize(20, 20), m_Window.GetSize());
    // The root is a windowless widget in an adapter of its own; the window draws nothing itself.
    EXPECT_EQ(nullptr, m_Window.GetGraphics());
    ASSERT_EQ(1u, m_Window.GetSkinData().GetSystemWidgets().size());
    EXPECT_TRUE(Model().IsEnabled());
    EXPECT_EQ(0, m_Window.GetMessageLog().GetRecordCount());
}

TEST_F(CGUISkinWindowLoadTest, ABackgroundColourAndASizeShowAWindowOfThatSizeAndColour)
{
    // show_info and show_warnings get the opposite of their defaults, so these checks cannot pass
    // on a window that ignored the attributes.
    ASSERT_TRUE(Create(WriteSkin("background_color='#204080' width='40' height='30' name='Blue' author='Me' "
                                 "comment='Test' language_version='1.1' show_info='true' show_warnings='false'")));
    EXPECT_EQ(C2DSize(40, 30), m_Window.GetSize());
    EXPECT_STREQ("Blue", m_Window.GetName());
    EXPECT_STREQ("Me", m_Window.GetAuthor());
    EXPECT_STREQ("Test", m_Window.GetComment());
    EXPECT_STREQ("1.1", m_Window.GetLanguageVersion());
    EXPECT_TRUE(m_Window.GetShowInfo());
    EXPECT_FALSE(m_Window.GetShowWarnings());
    Pump(0.1);
    EXPECT_TRUE(Snapshot("blue.png"));
    // The four corners and the centre: 40 x 30 pixels cover x from 0 to 39 and y from 0 to 29.
    for (const auto& point : {std::make_pair(0, 0), std::make_pair(39, 0), std::make_pair(0, 29),
                              std::make_pair(39, 29), std::make_pair(20, 15)})
        EXPECT_EQ(Opaque(0x204080), Pixel(point.first, point.second)) << point.first << "," << point.second;
    // These two points are the first column and the first row outside the window, so a window
    // drawn too large fails here.
    EXPECT_NE(Opaque(0x204080), Pixel(40, 15));
    EXPECT_NE(Opaque(0x204080), Pixel(20, 30));
}

// With light_mode off the window has graphics of its own, of the window's size, and the list of
// system widgets stays empty, where a windowless root puts one adapter in it.
TEST_F(CGUISkinWindowLoadTest, ANativeRootDrawsTheBackgroundItself)
{
    ASSERT_TRUE(Create(WriteSkin("light_mode='false' background_color='#102030' width='24' height='16'")));
    EXPECT_EQ(C2DSize(24, 16), m_Window.GetSize());
    ASSERT_NE(nullptr, m_Window.GetGraphics());
    EXPECT_EQ(C2DSize(24, 16), m_Window.GetGraphics()->GetSize());
    EXPECT_EQ(Opaque(0x102030), Pixel(23, 15));
    EXPECT_TRUE(m_Window.GetSkinData().GetSystemWidgets().empty());
}

TEST_F(CGUISkinWindowLoadTest, DestroyingTheViewUnloadsAndTheWindowCanBeCreatedAgain)
{
    // The loaded event is raised in both directions, so the count goes to 1 at the load, 2 at
    // Destroy and 3 at the second load.
    CRunCounter loaded;
    m_Window.GetLoadedEvent().AddListener(&loaded);
    ASSERT_TRUE(Create(WriteSkin("background_color='#00FF00' width='30' height='30'")));
    EXPECT_EQ(1, loaded.m_Count);
    m_Window.Destroy();
    EXPECT_FALSE(m_Window.IsLoaded());
    EXPECT_EQ(2, loaded.m_Count);
    EXPECT_EQ(nullptr, m_Window.GetNativeHandle());
    EXPECT_TRUE(m_Window.GetSkinData().GetSystemWidgets().empty());
    EXPECT_TRUE(m_Window.GetSkinData().GetRootCells().empty());
    // The objects the window puts into the model for a loaded skin must go with it.
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("zolvaUI.widget"));

    // Another size and colour than the first skin, so that anything left over from it would show.
    ASSERT_TRUE(Create(WriteSkin("background_color='#FF0000' width='12' height='12'", "", "red.xml")));
    EXPECT_TRUE(m_Window.IsLoaded());
    EXPECT_EQ(3, loaded.m_Count);
    EXPECT_EQ(Opaque(0xFF0000), Pixel(5, 5));
    // The counter is a local and the window outlives it, so it has to be taken off the event.
    m_Window.GetLoadedEvent().RemoveListener(&loaded);
}

TEST_F(CGUISkinWindowLoadTest, BadInputLeavesTheWindowWithoutViewNotLoadedAndItsSavedStateAsItWas)
{
    // The default is 0.25 and the test sets 0.75, so wherever 0.75 turns up later it came from the
    // saved state.
    const std::string model = "<PARAM id='gain' min='0' max='1' default='0.25' persistent='true'/>";
    ASSERT_TRUE(Create(WriteSkin("", model, "good.xml")));
    ASSERT_NE(nullptr, Param("gain"));
    Param("gain")->SetValue(0.75);
    // Destroy moves the model's value into the saved state, which the failed loads below must not
    // change.
    m_Window.Destroy();
    ASSERT_EQ(0.75, SavedValue("gain"));
    AddFillElement();
    // Makes the FILL handler fail on text that is well-formed XML, which is the second case.
    m_Factory.m_NoObject = true;

    // Both texts declare the parameter before the point of failure, so a load that leaked its
    // half-built model into the saved state would put 0.25 there.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"not well-formed XML", "<SKIN>" + model + "<FILL></SKIN>"},
        {"an element handler that fails", "<SKIN>" + model + "<FILL color='#FF0000'/></SKIN>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRunCounter enabled;
        Model().GetEnabledChangedEvent().AddListener(&enabled);
        CRunCounter loaded;
        m_Window.GetLoadedEvent().AddListener(&loaded);
        m_Window.SetShowReport(true);
        SReportBox box;
        // The answer must be prepared before Create, because the box comes up while Create is
        // still running.
        AnswerReportBox(box);
        EXPECT_FALSE(Create(Write("bad.xml", c.text)));
        EXPECT_TRUE(box.m_Shown);
        EXPECT_EQ("Skin Parsing Error", box.m_Title);
        EXPECT_NE(std::string::npos, box.m_Text.find("- error: Fatal error: skin parsing failed")) << box.m_Text;
        EXPECT_EQ(nullptr, m_Window.GetNativeHandle());
        EXPECT_FALSE(m_Window.IsLoaded());
        // Neither event is raised, so listeners never hear of a skin that failed half way.
        EXPECT_EQ(0, loaded.m_Count);
        EXPECT_EQ(0, enabled.m_Count);
        EXPECT_FALSE(Model().IsEnabled());
        // The error went to the report box; the window's log holds no record of it after Create.
        EXPECT_EQ(0, m_Window.GetMessageLog().GetRecordCount());
        EXPECT_TRUE(m_Window.GetSkinData().GetSystemWidgets().empty());
        EXPECT_EQ(0.75, SavedValue("gain"));
        Zolva::Serialization::CXmlDataObject xml("window");
        // With no view the window writes its saved state, so 0.75 must also come back through the
        // XML.
        EXPECT_TRUE(m_Window.Serialize(xml));
        int version = 0;
        EXPECT_TRUE(xml.ReadInt("version", version));
        EXPECT_EQ(2, version);
        Zolva::AppEngine::CModelState written;
        ASSERT_TRUE(xml.ReadObject("state", written));
        ASSERT_EQ(1u, written.GetParams().size());
        EXPECT_EQ(0.75, written.GetParams().front().GetValue());
        Model().GetEnabledChangedEvent().RemoveListener(&enabled);
        m_Window.GetLoadedEvent().RemoveListener(&loaded);
        // Turned off again, as the load after the loop prepares no answer for a box.
        m_Window.SetShowReport(false);
    }

    // The saved state reaches the next skin that loads.
    m_Factory.m_NoObject = false;
    ASSERT_TRUE(Create(WriteSkin("", model, "again.xml")));
    ASSERT_NE(nullptr, Param("gain"));
    EXPECT_EQ(0.75, Param("gain")->GetValue());
}

} // namespace
