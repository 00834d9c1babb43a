// The plug-in shell's editor window control with the VST 2 test plug-in's own editor: when the window opens, where it
// is placed, how the show-editor and position parameters follow it, the title, sleeping models, unloading, and the
// report for a missing plug-in.

#include <CoreFoundation/CFRunLoop.h>

#include <chrono>

#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/VSTHost/Shell/ShellWindowFixture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;

namespace {

// A generic editor of the test's own: a fixed size, open or not.
class CGenericTestEditor : public Zolva::Audio::Plugin::IPluginEditor
{
public:
    // The size differs from the 400 by 300 of the test plug-in's own editor, so the window's
    // client size tells which editor is being shown.
    C2DSize GetSize() const override { return C2DSize(320, 200); }
    Zolva::Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    // The assignment sets the flag and its result, true, is returned as success. DeleteEditor
    // later checks the same flag.
    bool Open(void*) override { return m_Open = true; }
    void Close() override { m_Open = false; }
    void Idle() override {}

    Zolva::Core::CEventProvider m_SizeEvent;
    bool m_Open = false;
};

// Makes test editors and notes what it was asked; the process's factory while it exists.
class CGenericTestEditorFactory : public Zolva::Audio::PluginHost::CGenericPluginEditorFactory
{
public:
    // Records the arguments for the tests, with null strings stored as empty ones. The new editor
    // is handed to the caller and comes back through DeleteEditor, where it is freed.
    Zolva::Audio::Plugin::IPluginEditor* CreateEditor(Zolva::Audio::Plugin::IAudioPlugin& plugin,
                                                      const char* skinPath) override
    {
        ++m_Created;
        m_SkinPath = skinPath ? skinPath : "";
        const char* name = plugin.GetProductInfo().GetName();
        m_PluginName = name ? name : "";
        m_pLast = new CGenericTestEditor();
        return m_pLast;
    }
    void DeleteEditor(Zolva::Audio::Plugin::IPluginEditor* editor) override
    {
        ++m_Deleted;
        // The static cast holds because CreateEditor makes nothing but CGenericTestEditor objects.
        // The check requires Close to have been called before the editor is handed back.
        EXPECT_FALSE(static_cast<CGenericTestEditor*>(editor)->m_Open) << "closed before it goes";
        delete editor;
    }

    int m_Created = 0;
    int m_Deleted = 0;
    std::string m_SkinPath;
    std::string m_PluginName;
    // The editor made last, not owned through this pointer. It may be read only until that editor
    // goes to DeleteEditor; after a plug-in change it points to the newer one.
    CGenericTestEditor* m_pLast = nullptr;
};

class LoadAudioPluginActionEditorTest : public ZolvaTest::ShellWindowFixture
{
protected:
    // Needs a loaded plug-in, because the handle is dereferenced without a check. Titles are
    // compared with the name the plug-in itself reports, so no product name is fixed in the tests.
    std::string ProductName() const
    {
        const char* name = m_pAction->GetPluginHandle()->Get()->GetProductInfo().GetName();
        return name ? name : "";
    }

    // Where a window of the size lands when centred on the screen.
    static C2DPoint CentredPosition(const C2DSize& size)
    {
        Zolva::GUI::CFrameWindow reference;
        reference.SetSize(size);
        reference.SetVisible(false);
        EXPECT_TRUE(reference.CreateNative(nullptr));
        reference.CenterOnScreen();
        return reference.GetPosition();
    }

    // Runs the main loop in slices of up to 5 ms until the condition holds or the time is up.
    // Timers fire only while the loop runs, so a plain sleep would never bring the change being
    // waited for.
    template <class F>
    static bool RunLoopUntil(F done, double seconds = 2.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
        // The condition is asked once more, so a change that arrives in the last slice before the
        // deadline still counts as success.
        return done();
    }

    // A VST 2 value saved for a bundle that is not there.
    void PutMissingValue() { ZolvaTest::PutMissingPluginValue(m_Property); }
};

} // namespace

TEST_F(LoadAudioPluginActionEditorTest, ThePositionParametersPlaceTheWindowAndAMoveByHandWritesThemBack)
{
    // Both positions are stored before the window exists, so the first placing has to read them
    // from the parameters.
    m_HPosition.SetValue(200.0);
    m_VPosition.SetValue(150.0);
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(nullptr, Window()) << "no window before the editor is shown";
    // With the second argument true the show-editor parameter follows the call, and the change is
    // wrapped in one gesture.
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(C2DPoint(200, 150), Window()->GetPosition());
    EXPECT_EQ(1.0, m_ShowEditor.GetValue());
    EXPECT_EQ(1, m_ShowEditorGestures.Runs());
    EXPECT_EQ(0, m_HGestures.Runs() + m_VGestures.Runs()) << "placing the window writes nothing back";
    EXPECT_EQ(C2DSize(400, 300), Window()->GetClientSize()) << "the content takes the editor's size";

    // The user drags the window: x and y are written, each in its own gesture, and the window stays where it was put.
    const NSRect frame = ObjCSend<NSRect>(Window()->GetNativeHandle(), "frame");
    // Cocoa measures y upwards from the bottom of the screen, while the position parameters count
    // downwards. Adding 40 to x gives 200 + 40 = 240, and taking 25 off the native y moves the
    // window down, giving 150 + 25 = 175.
    ObjCSend<void, NSPoint>(Window()->GetNativeHandle(), "setFrameOrigin:",
                            NSMakePoint(frame.origin.x + 40, frame.origin.y - 25));
    const C2DPoint moved = Window()->GetPosition();
    EXPECT_EQ(C2DPoint(240, 175), moved);
    EXPECT_EQ(240.0, m_HPosition.GetValue());
    EXPECT_EQ(175.0, m_VPosition.GetValue());
    EXPECT_EQ(1, m_HGestures.Runs());
    EXPECT_EQ(1, m_VGestures.Runs());
    EXPECT_EQ(moved, Window()->GetPosition()) << "no jump back";

    // A position parameter changed from outside (undo, a preset) moves the window.
    m_HPosition.SetValue(300.0);
    // Only x was changed, so y keeps the dragged value of 175. The gesture count stays at 1, as
    // following a parameter must not be written back as a new edit.
    EXPECT_EQ(C2DPoint(300, 175), Window()->GetPosition());
    EXPECT_EQ(1, m_HGestures.Runs());
    // No stored position: centred.
    m_VPosition.SetValue(kNone);
    EXPECT_EQ(CentredPosition(Window()->GetSize()), Window()->GetPosition());
    EXPECT_EQ(kNone, m_VPosition.GetValue()) << "centring is not written back";
}

TEST_F(LoadAudioPluginActionEditorTest, WithoutStoredPositionTheWindowIsCentred)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().ShowEditor();
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(CentredPosition(Window()->GetSize()), Window()->GetPosition());
    EXPECT_EQ(kNone, m_HPosition.GetValue());
    EXPECT_EQ(kNone, m_VPosition.GetValue());
}

TEST_F(LoadAudioPluginActionEditorTest, ClosingTheWindowByHandIsOneCapturedEditOfTheShowEditorParameter)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_ShowEditor.SetValue(1.0);
    ASSERT_TRUE(WindowShown()) << "the parameter set from outside shows the editor";
    CLoadAudioPluginAction* action = m_pAction.get();
    auto* window = Window();
    // The count so far is kept so that the close button's own gesture can be checked as exactly
    // one more.
    const int gestures = m_ShowEditorGestures.Runs();
    // Closing by hand destroys the native window but not the window object. That is why the
    // pointer can be compared afterwards and the same object is used when the editor is shown
    // again.
    CocoaStandInPressCloseButton(window->GetNativeHandle());
    EXPECT_EQ(0.0, m_ShowEditor.GetValue());
    EXPECT_EQ(1, m_SkinCaptures.Runs());
    EXPECT_EQ(gestures + 1, m_ShowEditorGestures.Runs());
    EXPECT_EQ(window, action->GetEditorControl().GetEditorWindow()) << "the window object is kept";
    EXPECT_FALSE(window->IsCreated());
    // Undo of that edit shows the editor again in the same window; setting 0 closes it.
    m_ShowEditor.SetValue(1.0);
    EXPECT_EQ(window, Window());
    EXPECT_TRUE(WindowShown());
    m_ShowEditor.SetValue(0.0);
    EXPECT_FALSE(WindowOpen());
    // The capture count is still the 1 from the close button: showing and hiding through the
    // parameter adds none.
    EXPECT_EQ(1, m_SkinCaptures.Runs());
    // Hiding through the shell writes the parameter in a gesture, without a skin capture.
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    m_pAction->GetEditorControl().SetEditorVisible(false, true);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(0.0, m_ShowEditor.GetValue());
    EXPECT_EQ(1, m_SkinCaptures.Runs());
}

TEST_F(LoadAudioPluginActionEditorTest, WhileAsleepTheEditorOpensHiddenAndIsPlacedAndShownOnWaking)
{
    m_HPosition.SetValue(120.0);
    m_VPosition.SetValue(90.0);
    // The model is put to sleep before the plug-in is loaded and the action connected, so the
    // editor is first opened while asleep.
    m_Alive.SetValue(0.0);
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().ShowEditor();
    // Open and shown are separate states here: the native window exists but isn't visible until
    // the model wakes.
    ASSERT_TRUE(WindowOpen());
    EXPECT_FALSE(WindowShown());
    EXPECT_NE(C2DPoint(120, 90), Window()->GetPosition()) << "not placed while asleep";
    m_Alive.SetValue(1.0);
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(C2DPoint(120, 90), Window()->GetPosition());
    // Falling asleep changes nothing.
    m_Alive.SetValue(0.0);
    EXPECT_TRUE(WindowShown());
}

TEST_F(LoadAudioPluginActionEditorTest, TheTitleIsThePrefixTheCustomNameAndTheProductName)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().ShowEditor();
    ASSERT_TRUE(WindowShown());
    // With an empty custom name the title has no " / " separator, only the prefix and the product
    // name.
    EXPECT_EQ("Orvy: " + ProductName(), Window()->GetTitle());
    m_CustomName.SetValue("Left Channel");
    EXPECT_EQ("Orvy: Left Channel / " + ProductName(), Window()->GetTitle());
    // The name parameter receives the custom name alone, without the prefix or the product name
    // used in the title.
    EXPECT_STREQ("Left Channel", m_Name.GetValue());
    // Shown again with the custom name.
    m_pAction->GetEditorControl().SetEditorVisible(false, false);
    m_pAction->GetEditorControl().SetEditorVisible(true, false);
    EXPECT_EQ("Orvy: Left Channel / " + ProductName(), Window()->GetTitle());
    m_CustomName.SetValue("");
    EXPECT_EQ("Orvy: " + ProductName(), Window()->GetTitle());
}

TEST_F(LoadAudioPluginActionEditorTest, AnEditorThatResizesItselfResizesTheContentAtOnce)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().ShowEditor();
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(C2DSize(400, 300), Window()->GetClientSize());
    // The plug-in asks for another size; the window's idle timer brings the editor's size change.
    m_pSetup->editorRect.right = 520;
    m_pSetup->editorRect.bottom = 260;
    EXPECT_TRUE(RunLoopUntil([&] { return Window()->GetClientSize() == C2DSize(520, 260); }));
}

TEST_F(LoadAudioPluginActionEditorTest, ReplacingThePluginKeepsTheWindowAndUnloadingDeletesIt)
{
    m_HPosition.SetValue(200.0);
    m_VPosition.SetValue(150.0);
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    auto* window = Window();
    ASSERT_TRUE(WindowShown());
    // The property gets a new plug-in while the editor is visible. The window object must survive
    // the exchange, so the pointer taken before is compared with the current one.
    LoadIntoProperty();
    EXPECT_EQ(window, Window());
    EXPECT_TRUE(WindowShown()) << "the new plug-in's editor is shown in the same window";
    // A new plug-in while the editor is hidden keeps it hidden.
    m_pAction->GetEditorControl().SetEditorVisible(false, true);
    LoadIntoProperty();
    EXPECT_FALSE(WindowOpen());
    // "No Plug-in": the window goes, the stored place is forgotten, the editor is off.
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    // Taken after the editor is shown again, so the difference checked below belongs to the
    // unloading alone.
    const int skinCaptures = m_SkinCaptures.Runs();
    Zolva::DataModel::Objects::CCaptureCustomProperty plain;
    // The value of a freshly made property holds no plug-in, so assigning it unloads the current
    // one. Both position parameters go back to kNone, and a plug-in loaded later doesn't inherit
    // the old place.
    m_Property.SetValue(plain.GetValue());
    EXPECT_EQ(nullptr, Window());
    EXPECT_EQ(kNone, m_HPosition.GetValue());
    EXPECT_EQ(kNone, m_VPosition.GetValue());
    EXPECT_EQ(0.0, m_ShowEditor.GetValue());
    EXPECT_EQ(skinCaptures + 1, m_SkinCaptures.Runs());
    // A stored state with the editor shown opens it when the plug-in loads.
    m_ShowEditor.SetValue(1.0);
    LoadIntoProperty();
    EXPECT_TRUE(WindowShown());
}

TEST_F(LoadAudioPluginActionEditorTest, APluginWithoutEditorGetsNoWindowAndNothingShowsWithoutRootWidget)
{
    // Only the editor bit is cleared and the other flags stay as they are. It is done before the
    // load so that the plug-in already reports no editor when the action first looks at it.
    m_pSetup->flags &= ~effFlagsHasEditor;
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(nullptr, m_pAction->GetEditorControl().GetEditor());
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    // The window object is made even though there is nothing to show in it; what must not happen
    // is that it opens.
    ASSERT_NE(nullptr, Window());
    EXPECT_FALSE(WindowOpen()) << "no generic editor: the window stays closed";

    // The editor flag is put back so that the missing root widget is the only reason left for
    // having no window.
    m_pSetup->flags |= effFlagsHasEditor;
    m_pAction->Disconnect();
    m_Model.Remove("zolvaUI.widget");
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // Starting from 0 makes sure that the 1 checked below was written by SetEditorVisible and
    // isn't left over from the first half.
    m_ShowEditor.SetValue(0.0);
    m_pAction->GetEditorControl().SetEditorVisible(true, true);
    EXPECT_EQ(nullptr, Window());
    EXPECT_EQ(1.0, m_ShowEditor.GetValue()) << "the parameter keeps the user's wish for a loaded plug-in";
}

TEST_F(LoadAudioPluginActionEditorTest, MoreInfoOnAMissingVST2PluginReportsItsPathAndTheFolderHint)
{
    PutMissingValue();
    ASSERT_TRUE(Connect());
    ASSERT_FALSE(m_pAction->IsPluginLoaded());
    const auto* missing = dynamic_cast<const CVSTPluginPropertyValue*>(&m_Property.GetValue());
    ASSERT_NE(nullptr, missing);
    std::vector<ZolvaTest::SShellBox> boxes;
    // The report is a modal box run inside ShowEditorOrReport, so the step that reads it and the
    // press that closes it must both be queued before the call.
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    // The parameter starts at 1 so that its fall to 0 is visible: reporting a missing plug-in also
    // withdraws the request to show its editor.
    m_ShowEditor.SetValue(1.0);
    m_pAction->GetEditorControl().ShowEditorOrReport(true, true);
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Loading Gone Synth", boxes[0].m_Title);
    EXPECT_EQ("Could not load the following plug-in:\n" + missing->GetPath() +
                  "\n\nPlease check that your VST plug-in is properly installed and 32-bit compatible.\n\n"
                  "You may also want to verify your vst plug-ins directory in the preferences.",
              boxes[0].m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSInformationalAlertStyle), boxes[0].m_Style);
    EXPECT_NE(std::string::npos, missing->GetPath().find("Vendor/Gone"));
    EXPECT_EQ(0.0, m_ShowEditor.GetValue()) << "a missing plug-in's editor is not shown";
    EXPECT_EQ(nullptr, Window());
}

TEST_F(LoadAudioPluginActionEditorTest, TheRootWidgetMovedToAWindowOwnsAndRaisesTheEditorWindow)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_pAction->GetEditorControl().ShowEditor();
    ASSERT_TRUE(WindowShown());
    const id other = TestViews::NewWindow(NSMakeRect(300, 300, 500, 400));
    ObjCSend<void, id>(other, "orderFront:", nil);
    // AppKit takes a view out of its former superview when it is added to another, so this moves
    // the root widget to the second window while the editor is open. The editor window must then
    // take that window as its owner and become the key window.
    ObjCSend<void, id>(ObjCSend(other, "contentView"), "addSubview:", m_RootWidget.GetNativeHandle());
    EXPECT_EQ(other, static_cast<id>(Window()->GetNativeWindow()));
    EXPECT_TRUE(ObjCSend<BOOL>(Window()->GetNativeHandle(), "isKeyWindow"));
    // The action is disconnected before the owner window closes, so it no longer follows the root
    // widget when that window goes.
    m_pAction->Disconnect();
    ObjCSend<void>(other, "close");
}

TEST_F(LoadAudioPluginActionEditorTest, APluginWithoutEditorShowsTheGenericEditorMadeOncePerPlugin)
{
    m_pSetup->flags &= ~effFlagsHasEditor;
    // A generic editor needs both a skin path and a factory. The path is set first and the factory
    // made later, so each can be taken away separately at the end.
    m_pAction->GetSettings().genericEditorSkinPath = "Skins/Generic.xml";
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    {
        // The factory is the process's instance for as long as this block lasts. Leaving the block
        // ends that, which gives the case without a factory below.
        CGenericTestEditorFactory factory;
        EXPECT_EQ(&factory, Zolva::Audio::PluginHost::CGenericPluginEditorFactory::GetInstance());
        m_pAction->GetEditorControl().SetEditorVisible(true, true);
        ASSERT_TRUE(WindowShown());
        EXPECT_EQ(1, factory.m_Created);
        EXPECT_EQ("Skins/Generic.xml", factory.m_SkinPath);
        EXPECT_EQ(ProductName(), factory.m_PluginName);
        EXPECT_TRUE(factory.m_pLast->m_Open);
        EXPECT_EQ(C2DSize(320, 200), Window()->GetClientSize());
        // Shown again: the same generic editor.
        m_pAction->GetEditorControl().SetEditorVisible(false, true);
        m_pAction->GetEditorControl().SetEditorVisible(true, true);
        // Hiding closes the generic editor but doesn't delete it, so showing it again opens the
        // same one and the count of made editors stays at 1.
        EXPECT_EQ(1, factory.m_Created);
        EXPECT_TRUE(factory.m_pLast->m_Open);
        // A new plug-in: the old generic editor goes, a new one is made for the new plug-in.
        LoadIntoProperty();
        // After the change of plug-in one editor is deleted and two have been made, so exactly one
        // is alive, and it belongs to the new plug-in.
        EXPECT_EQ(1, factory.m_Deleted);
        EXPECT_EQ(2, factory.m_Created);
        EXPECT_TRUE(WindowShown());
        // Disconnecting has to come while the factory still exists, because the second editor goes
        // back through its DeleteEditor. The count of 2 shows that no generic editor is left over.
        m_pAction->Disconnect();
        EXPECT_EQ(2, factory.m_Deleted);
    }
    // Without a factory, or without a generic skin, a plug-in without editor gets none.
    EXPECT_EQ(nullptr, Zolva::Audio::PluginHost::CGenericPluginEditorFactory::GetInstance());
    // The skin path is still set at this point, so the missing factory alone explains why there is
    // no editor.
    ASSERT_TRUE(Connect());
    EXPECT_EQ(nullptr, m_pAction->GetEditorControl().GetEditor());
    // Now the reverse case: a factory exists but the skin path is empty. The count of 0 shows that
    // the factory isn't even asked.
    CGenericTestEditorFactory factory;
    m_pAction->GetSettings().genericEditorSkinPath = "";
    EXPECT_EQ(nullptr, m_pAction->GetEditorControl().GetEditor());
    EXPECT_EQ(0, factory.m_Created);
}
