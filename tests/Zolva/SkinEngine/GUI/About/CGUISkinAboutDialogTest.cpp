// The about box: a utility panel showing the about skin, with the product's texts as skin variables, a
// "CloseWindow" action that closes it after the widget that ran it has returned, Escape, and the skin's size as
// the content size. Modal runs are driven by the stand-in's modal steps.

#include "Zolva/SkinEngine/GUI/CGUISkinAboutDialog.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/Descriptors/CProductInfo.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiMouseHandler.h"
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include "Zolva/GUI/Support/ModalSteps.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace SkinWindowTest;
using Zolva::AppEngine::CGUISkinAboutDialog;
using Zolva::Core::C2DSize;
using Zolva::DataModel::Objects::CProductInfo;
using Zolva::DataModel::Objects::IConstAction;

// A button of the about skin: a click runs the action named by its "action" attribute, found when the widget
// connects, and notes in the journal whether the dialog was still open when the action had returned.
class CAboutCloseButton : public CFillAppGui, public Zolva::AppEngine::IAppGuiMouseHandler
{
public:
    // Takes the address of the fixture's dialog pointer rather than the dialog, so a click sees
    // whatever that pointer holds at that moment, including null once a test has cleared it.
    CAboutCloseButton(std::string action, CGUISkinAboutDialog** dialog, std::vector<std::string>* journal)
        : CFillAppGui(0x00FF00, 40, 20, nullptr), m_Action(std::move(action)), m_ppDialog(dialog),
          m_pJournal(journal)
    {
    }

    // Answers true even when the action isn't in the model. The skin then still loads, and a click
    // just writes its two journal lines without running anything.
    bool Connect(Zolva::AppEngine::IAppGuiConnect& connect) override
    {
        // The lookup can give null, so the interface is searched for only on a found object. The
        // pointer kept here is borrowed from the skin's model and is good only while that model
        // holds the action.
        Zolva::Runtime::IDynamicObject* object = connect.FindObject(m_Action.c_str());
        m_pAction = object ? Zolva::Runtime::TDynamicInterface<IConstAction>::Find(
                                 *object, Zolva::AppEngine::TModelObjectKind<IConstAction>::GetId())
                           : nullptr;
        return true;
    }
    Zolva::AppEngine::IAppGuiMouseHandler* GetMouseHandler() override { return this; }

    // Writes "click" before running the action and a second line after it. That second line tells
    // a deferred close ("returned, open") from one that happened inside Execute ("returned,
    // closed").
    bool OnLeftClick(const Zolva::GUI::IMouseEvent&) override
    {
        m_pJournal->push_back("click");
        if (m_pAction)
            m_pAction->Execute();
        // Read after Execute, not before, because the action is what might have closed the dialog.
        CGUISkinAboutDialog* dialog = *m_ppDialog;
        m_pJournal->push_back(dialog && dialog->IsCreated() ? "returned, open" : "returned, closed");
        return true;
    }
    // The remaining handlers answer false and record nothing, so a press and release adds to the
    // journal through OnLeftClick alone.
    bool OnLeftButtonDown(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnLeftButtonUp(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnLeftDoubleClick(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnRightButtonDown(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnRightButtonUp(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnRightClick(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnRightDoubleClick(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnMouseEnter(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnMouseMove(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnMouseHover(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnMouseLeave(const Zolva::GUI::IEvent&) override { return false; }
    bool OnMouseDrag(const Zolva::GUI::IMouseEvent&) override { return false; }
    bool OnMouseWheel(const Zolva::GUI::IMouseWheelEvent&) override { return false; }

private:
    std::string m_Action;
    CGUISkinAboutDialog** m_ppDialog;
    std::vector<std::string>* m_pJournal;
    IConstAction* m_pAction = nullptr;
};

// Makes the "BUTTON" elements of the about skins.
class CAboutButtonFactory : public Zolva::AppEngine::ICustomWidgetFactory
{
public:
    // Runs while a skin with a BUTTON element is loading. Both pointers below must be set by then,
    // because the new button copies them and uses them without a null check for the journal.
    Zolva::AppEngine::IAppGui* CreateAppGui(const Zolva::Containers::IConstNamedAttributes& attributes) const override
    {
        const char* action = attributes.GetValue("action");
        // A missing "action" attribute becomes an empty string, since building a std::string from
        // null is undefined behaviour.
        return new CAboutCloseButton(action ? action : "", m_ppDialog, m_pJournal);
    }

    CGUISkinAboutDialog** m_ppDialog = nullptr;
    std::vector<std::string>* m_pJournal = nullptr;
};

// Counts the notifications of the panel's native window going.
class CAboutClosedCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// Holds one editor window and at most one dialog opened over it. Members are destroyed in reverse
// order, so the dialog goes before the journal, the button factory and the editor window it refers
// to, and the autorelease pool goes last.
class CGUISkinAboutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInClearModalSteps();
        m_Editor.SetSize(C2DSize(300, 200));
        // The editor needs its native window now, because the dialogs are created over it and one
        // test compares its handle with the panel's parent.
        ASSERT_TRUE(m_Editor.CreateNative(nullptr));
        m_Buttons.m_ppDialog = &m_pDialog;
        m_Buttons.m_pJournal = &m_Journal;
        m_Product.SetName("Orvy EQ Stereo");
        m_Product.SetVersion("1.2.3");
        m_Product.SetCopyright("(c) 2026 Orvy Audio");
        m_Product.SetComment("Linear-phase equaliser");
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the editor window that is its parent still exists.
        m_Dialog.reset();
        CocoaStandInClearModalSteps();
        ObjCSend<void>(m_Editor.GetNativeHandle(), "close");
    }

    // Writes into the test's temporary folder and returns the path. The stream is a temporary, so
    // the file is flushed and closed before the return. A second call with the same name replaces
    // the file, so skins needed side by side must have different names.
    std::string WriteSkin(const std::string& text, const std::string& name = "about.xml")
    {
        const std::string path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The editor's protocol up to the modal run: build with the path, hide, copy the product, create over the
    // editor's window. The result of the creation.
    bool Open(const std::string& path)
    {
        m_Dialog.reset(new CGUISkinAboutDialog(path.c_str()));
        // Buttons look at the dialog through this raw copy, so it has to be renewed whenever
        // m_Dialog is replaced.
        m_pDialog = m_Dialog.get();
        m_Dialog->SetVisible(false);
        m_Dialog->SetProductInfo(m_Product);
        // Has to come before CreateOn, which loads the skin and needs the factory for its BUTTON
        // elements. The factory is a fixture member and must not be deleted by the loader.
        m_Dialog->GetSkinWindow().GetSkinLoader().AddCustomWidgetFactory("BUTTON", &m_Buttons, false);
        if (!m_Dialog->CreateOn(static_cast<Zolva::GUI::IWindow&>(m_Editor)))
            return false;
        m_Dialog->SetVisible(true);
        return true;
    }
    // Static and given the dialog, so that it also serves a dialog that isn't held in m_Dialog.
    // The result is null when the model has no such action, as after the skin was unloaded.
    static IConstAction* CloseActionOf(CGUISkinAboutDialog& dialog)
    {
        return Zolva::AppEngine::TGetModelObject<IConstAction>(
            dialog.GetSkinWindow().GetSkinUI().GetSkinModel().GetAllObjects(), "CloseWindow", false);
    }
    IConstAction* CloseAction() { return CloseActionOf(*m_Dialog); }
    // A click at a point of the panel's content area (from its top left).
    void Click(int x, int y)
    {
        const id panel = m_Dialog->GetNativeHandle();
        // Cocoa measures window points from the bottom left, so y is turned over: in a panel 80
        // high, y = 40 becomes 80 - 1 - 40 = 39.
        const NSPoint point = NSMakePoint(x, m_Dialog->GetClientSize().GetHeight() - 1 - y);
        CocoaStandInPostEvent(CocoaStandInMouseEvent(NSLeftMouseDown, panel, point, 0, 1));
        CocoaStandInPostEvent(CocoaStandInMouseEvent(NSLeftMouseUp, panel, point, 0, 1));
    }
    // The false argument keeps the loop running for the given time instead of returning after the
    // first source it handles, so several pending calls can run in one pump.
    static void Pump(double seconds) { CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false); }
    std::uint32_t Pixel(int x, int y)
    {
        // Draws at once; otherwise the pixel read next could come from before the latest change.
        ObjCSend<void>(m_Dialog->GetNativeHandle(), "display");
        return CocoaStandInGetWindowPixel(m_Dialog->GetNativeHandle(), x, y);
    }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    TemporaryFolder m_Folder;
    Zolva::GUI::CFrameWindow m_Editor;
    CProductInfo m_Product;
    CAboutButtonFactory m_Buttons;
    std::vector<std::string> m_Journal;
    std::unique_ptr<CGUISkinAboutDialog> m_Dialog;
    // Not owning. A test that resets m_Dialog by hand must clear or renew this pointer too, or it
    // dangles.
    CGUISkinAboutDialog* m_pDialog = nullptr;
};

// A skin that shows the four product variables in its descriptive attributes.
const char* const kProductSkin = "<SKIN name='$SOFTWARE_NAME$' language_version='$SOFTWARE_VERSION$' "
                                 "author='$SOFTWARE_COPYRIGHT$' comment='$SOFTWARE_COMMENT$' width='120' "
                                 "height='80' background_color='#336699'/>";

TEST_F(CGUISkinAboutDialogTest, ThePanelIsTitledAboutTheProductAndTheSkinSeesTheProductVariables)
{
    ASSERT_TRUE(Open(WriteSkin(kProductSkin)));
    const id panel = m_Dialog->GetNativeHandle();
    ASSERT_NE(nil, panel);
    EXPECT_TRUE(ObjCSend<BOOL>(panel, "isKindOfClass:", objc_getClass("NSPanel")));
    EXPECT_EQ(19u, ObjCSend<NSUInteger>(panel, "styleMask"));
    for (NSUInteger button : {1u, 2u})
        EXPECT_TRUE(ObjCSend<BOOL>(ObjCSend<id, NSUInteger>(panel, "standardWindowButton:", button), "isHidden"));
    EXPECT_EQ(static_cast<id>(m_Editor.GetNativeHandle()), static_cast<id>(m_Dialog->GetParentWindow()));
    EXPECT_STREQ("About Orvy EQ Stereo", m_Dialog->GetTitle());
    Zolva::AppEngine::CGUISkinWindow& skin = m_Dialog->GetSkinWindow();
    EXPECT_TRUE(skin.IsLoaded());
    EXPECT_STREQ("Orvy EQ Stereo", skin.GetName());
    EXPECT_STREQ("1.2.3", skin.GetLanguageVersion());
    EXPECT_STREQ("(c) 2026 Orvy Audio", skin.GetAuthor());
    EXPECT_STREQ("Linear-phase equaliser", skin.GetComment());
    // The skin text declares no such action, so the dialog itself must have put it into the model.
    EXPECT_NE(nullptr, CloseAction());
    EXPECT_EQ(m_Dialog->GetContentWidget(), skin.GetParent());
}

TEST_F(CGUISkinAboutDialogTest, VariablesSetBeforeCreationReachTheSkinAndAMissingProductTextIsEmpty)
{
    const struct
    {
        const char* name;
        const char* productName;
        const char* title;
    } cases[] = {
        {"a name", "Orvy EQ Mono", "About Orvy EQ Mono"},
        {"no name", nullptr, "About "},
        {"an empty name", "", "About "},
    };
    // The brackets make an empty name visible: it gives "[]", which can't be confused with an
    // attribute that was never read. SKIN_AUTHOR, SKIN_NAME and ABOUT_WIDTH come from the test,
    // the SOFTWARE variables from the product.
    const std::string path = WriteSkin("<SKIN name='[$SOFTWARE_NAME$]' author='$SKIN_AUTHOR$' "
                                       "comment='$SKIN_NAME$/$SOFTWARE_COMMENT$' width='$ABOUT_WIDTH$' height='30'/>");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replaces the product filled in by SetUp, so its comment is unset as well; that is why
        // the skin's comment is expected to end right after the slash.
        m_Product = CProductInfo(nullptr, c.productName);
        // Open isn't used here because it offers no place to set skin variables between
        // construction and creation.
        m_Dialog.reset(new CGUISkinAboutDialog(path.c_str()));
        m_pDialog = m_Dialog.get();
        m_Dialog->SetProductInfo(m_Product);
        m_Dialog->SetSkinVariable("SKIN_NAME", "No Name");
        m_Dialog->SetSkinVariable("SKIN_AUTHOR", "Unknown");
        m_Dialog->SetSkinVariable("ABOUT_WIDTH", "64");
        ASSERT_TRUE(m_Dialog->CreateOn(static_cast<Zolva::GUI::IWindow&>(m_Editor)));
        EXPECT_STREQ(c.title, m_Dialog->GetTitle());
        EXPECT_EQ("[" + std::string(c.productName ? c.productName : "") + "]",
                  m_Dialog->GetSkinWindow().GetName());
        EXPECT_STREQ("Unknown", m_Dialog->GetSkinWindow().GetAuthor());
        EXPECT_STREQ("No Name/", m_Dialog->GetSkinWindow().GetComment());
        // The width went through a variable, "64", and the height was written directly, so this
        // also shows that variables work in numeric attributes.
        EXPECT_EQ(C2DSize(64, 30), m_Dialog->GetClientSize());
    }
}

TEST_F(CGUISkinAboutDialogTest, TheSkinsSizeBecomesTheContentSizeAndFollowsTheSkinWindow)
{
    CGUISkinAboutDialog closed(WriteSkin(kProductSkin).c_str());
    // Without native window there is no content to resize.
    closed.GetSkinWindow().SetSize(C2DSize(50, 50));
    EXPECT_FALSE(closed.IsCreated());

    ASSERT_TRUE(Open(WriteSkin(kProductSkin)));
    EXPECT_EQ(C2DSize(120, 80), m_Dialog->GetSkinWindow().GetSize());
    EXPECT_EQ(C2DSize(120, 80), m_Dialog->GetContentWidget()->GetSize());
    EXPECT_EQ(C2DSize(120, 80), m_Dialog->GetClientSize());
    EXPECT_TRUE(CocoaStandInSaveWindowPNG(m_Dialog->GetNativeHandle(), (m_Folder / "about.png").c_str()));
    // The four corners and the middle of a 120 by 80 panel. Columns 119 and 79 as last column and
    // row show that the background reaches the edges.
    for (const auto& point : {std::make_pair(0, 0), std::make_pair(119, 0), std::make_pair(0, 79),
                              std::make_pair(119, 79), std::make_pair(60, 40)})
        EXPECT_EQ(Opaque(0x336699), Pixel(point.first, point.second)) << point.first << "," << point.second;

    m_Dialog->GetSkinWindow().SetSize(C2DSize(150, 90));
    EXPECT_EQ(C2DSize(150, 90), m_Dialog->GetContentWidget()->GetSize());
    EXPECT_EQ(C2DSize(150, 90), m_Dialog->GetClientSize());
}

TEST_F(CGUISkinAboutDialogTest, ACloseWindowButtonClosesThePanelOnlyAfterItsOwnHandlingReturned)
{
    ASSERT_TRUE(Open(WriteSkin("<SKIN width='120' height='80' background_color='#000000'>"
                               "<BUTTON action='CloseWindow'/></SKIN>")));
    ASSERT_NE(nullptr, CloseAction());
    CAboutClosedCounter closed;
    m_Dialog->GetNativeClosedEvent().AddListener(&closed);
    // Queued before ShowModal, which doesn't return until the panel has closed; the step runs
    // inside the modal loop.
    WidgetTest::QueueStep([this] {
        // A 40 by 20 button centred in 120 by 80 covers x from 40 to 79 and y from 30 to 49, so
        // this point hits it.
        Click(60, 40); // the skin's layout centres the button
        m_Journal.push_back(m_pDialog->IsCreated() ? "after click, open" : "after click, closed");
    });
    m_Dialog->ShowModal();
    // The third line comes from the step itself, after the click was fully handled, so the close
    // waited even longer than the button's handler.
    EXPECT_EQ((std::vector<std::string>{"click", "returned, open", "after click, open"}), m_Journal);
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_FALSE(m_Dialog->IsModalRunning());
    EXPECT_EQ(1, closed.m_Count);
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    // The close unloaded the skin, and with it the action.
    EXPECT_FALSE(m_Dialog->GetSkinWindow().IsLoaded());
    EXPECT_EQ(nullptr, CloseAction());
    // The counter is a local while the dialog lives until TearDown, so the listener must be taken
    // off before the test ends.
    m_Dialog->GetNativeClosedEvent().RemoveListener(&closed);
}

TEST_F(CGUISkinAboutDialogTest, EscapeAndTheCloseButtonCloseTheModalPanel)
{
    const std::string path = WriteSkin("<SKIN width='60' height='40'><BUTTON action='CloseWindow'/></SKIN>");
    for (const bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "escape" : "close button");
        ASSERT_TRUE(Open(path));
        // The step looks up the panel through m_pDialog when it runs, so it acts on the dialog
        // opened in this round.
        WidgetTest::QueueStep([this, escape] {
            const id panel = m_pDialog->GetNativeHandle();
            if (escape)
                CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, panel, "\x1b", nullptr, 0));
            else
                CocoaStandInPressCloseButton(panel);
        });
        m_Dialog->ShowModal();
        EXPECT_FALSE(m_Dialog->IsCreated());
        EXPECT_FALSE(m_Dialog->IsModalRunning());
        EXPECT_FALSE(m_Dialog->GetSkinWindow().IsLoaded());
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    }
}

TEST_F(CGUISkinAboutDialogTest, APostedCloseThatFindsThePanelClosedOrTheDialogGoneDoesNothing)
{
    const std::string path = WriteSkin("<SKIN width='60' height='40'/>");
    // Escape closes first: the pending close is dropped with the skin's action.
    ASSERT_TRUE(Open(path));
    ASSERT_NE(nullptr, CloseAction());
    // Execute merely schedules the close, which is why the panel is still open on the next line.
    CloseAction()->Execute();
    EXPECT_TRUE(m_Dialog->IsCreated());
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Dialog->GetNativeHandle(), "\x1b", nullptr, 0));
    EXPECT_FALSE(m_Dialog->IsCreated());
    // Opened again at once: the earlier close must not reach the new panel.
    ASSERT_TRUE(m_Dialog->CreateOn(static_cast<Zolva::GUI::IWindow&>(m_Editor)));
    // Gives a leftover close time to run; if it had survived the Escape, it would shut the new
    // panel here.
    Pump(0.2);
    EXPECT_TRUE(m_Dialog->IsCreated());
    EXPECT_STREQ("About Orvy EQ Stereo", m_Dialog->GetTitle());
    ASSERT_NE(nullptr, CloseAction());

    // The dialog deleted while its close waits.
    CloseAction()->Execute();
    m_Dialog.reset();
    m_pDialog = nullptr;
    // There is nothing left to check but that the run loop turns without the waiting close
    // reaching the deleted dialog.
    Pump(0.2);

    // The close runs once the run loop turns.
    ASSERT_TRUE(Open(path));
    CloseAction()->Execute();
    EXPECT_TRUE(m_Dialog->IsCreated());
    // The same wait as in the two cases above, and here the close does arrive, so those cases
    // didn't pass merely because the pump was too short.
    Pump(0.2);
    EXPECT_FALSE(m_Dialog->IsCreated());
}

// Drops the panel's content view before the dialog handles the open event.
class CAboutDialogWithoutContent : public CGUISkinAboutDialog
{
public:
    using CGUISkinAboutDialog::CGUISkinAboutDialog;
    // At this point the native panel exists but the base class hasn't handled the event yet, so
    // the base finds a panel without a content view.
    bool OnCreate(const Zolva::GUI::IEvent& event) override
    {
        ObjCSend<void, id>(GetNativeHandle(), "setContentView:", nil);
        return CGUISkinAboutDialog::OnCreate(event);
    }
};

TEST_F(CGUISkinAboutDialogTest, WithoutContentViewOrWhenTheSkinCannotBeLoadedCreationFailsAndLeavesNoPanel)
{
    {
        SCOPED_TRACE("no content view");
        CAboutDialogWithoutContent dialog(WriteSkin(kProductSkin).c_str());
        dialog.SetProductInfo(m_Product);
        EXPECT_FALSE(dialog.CreateOn(static_cast<Zolva::GUI::IWindow&>(m_Editor)));
        EXPECT_FALSE(dialog.IsCreated());
        EXPECT_EQ(nullptr, dialog.GetNativeHandle());
        // Refused before the skin was touched.
        EXPECT_FALSE(dialog.GetSkinWindow().IsLoaded());
        EXPECT_EQ(nullptr, CloseActionOf(dialog));
        EXPECT_EQ(nullptr, dialog.GetSkinWindow().GetNativeHandle());
    }
    const struct
    {
        const char* name;
        // A std::string, not a pointer, because the paths are built from temporaries that are gone
        // once the table is initialised.
        std::string path;
    } cases[] = {
        {"a missing file", (m_Folder / "missing.xml")},
        {"not well-formed XML", WriteSkin("<SKIN width='10'><BUTTON></SKIN>", "bad.xml")},
        {"a MODEL error", WriteSkin("<SKIN><PARAM/></SKIN>", "error.xml")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SReportBox box;
        // The answer must be set up before Open, since the report box appears while the dialog is
        // being created.
        AnswerReportBox(box);
        EXPECT_FALSE(Open(c.path));
        EXPECT_TRUE(box.m_Shown);
        EXPECT_EQ("Skin Parsing Error", box.m_Title);
        // Open leaves m_Dialog set when creation fails, so the closed state can be examined here.
        EXPECT_FALSE(m_Dialog->IsCreated());
        EXPECT_EQ(nullptr, m_Dialog->GetNativeHandle());
        EXPECT_FALSE(m_Dialog->GetSkinWindow().IsLoaded());
        EXPECT_EQ(nullptr, CloseAction());
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
        // Nothing to run modally.
        m_Dialog->ShowModal();
        EXPECT_FALSE(m_Dialog->IsModalRunning());
    }
}

} // namespace
