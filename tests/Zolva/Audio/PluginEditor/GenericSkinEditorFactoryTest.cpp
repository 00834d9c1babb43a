// The plug-in shell's generic editor as the plug-in editor provides it: a hosted test plug-in without an editor of
// its own (the VST 2 test plug-in as set up by default) opens a skin editor of its product, processor and parameters
// in the shell's editor window.

#include <gtest/gtest.h>

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CocoaStandIn/Windows.h>

#include <fstream>
#include <memory>
#include <string>

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/Plugin/Model/ModelTestSupport.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/Audio/PluginEditor/CGenericSkinEditorFactory.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CPluginEditor.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

using Zolva::Audio::Plugin::CAudioPluginSkinGUI;
using Zolva::Audio::Plugin::CGenericSkinEditorFactory;
using Zolva::Audio::Plugin::CPluginEditor;
using Zolva::Audio::PluginHost::CGenericPluginEditorFactory;
using Zolva::Audio::PluginHost::CLoadAudioPluginAction;

namespace {

// Runs a hosted plug-in through the shell's load action and checks the editor that the generic
// factory builds for it. Setup writes a small skin file and registers a root widget, created
// inside a native window, with the rig's model. A test then puts the plug-in value in the rig's
// property, may set a skin path, and connects the action; only after that can the editor control
// hand out an editor. One test follows this path down to window size, parameters and pixels, and
// the others check the registered factory and the case without a skin path.
class GenericSkinEditorFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInClearModalSteps();
        m_SkinPath = m_Folder.Path() + "/generic.xml";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a test loads it. The size and colour return as expected values in the
        // window test.
        std::ofstream(m_SkinPath) << "<SKIN width=\"150\" height=\"90\" background_color=\"#224466\">"
                                     "<PARAM_TEXT param_id=\"dsp.input1\"/></SKIN>";
        m_HostWindow = TestViews::NewWindow(NSMakeRect(100, 100, 400, 300));
        m_RootWidget.SetSize(Zolva::Core::C2DSize(400, 300));
        // The widget needs its native view before the model gets its address. A failure here is
        // fatal, so the test body does not run.
        ASSERT_TRUE(m_RootWidget.Create(static_cast<NSView*>(ObjCSend(m_HostWindow, "contentView"))));
        m_Rig.m_Model.AddItself("zolvaUI.widget", &m_RootWidget);
    }
    void TearDown() override
    {
        // Teardown runs against the setup order: the action lets go first, then the widget, then
        // the window that holds the widget's view.
        m_Rig.m_Action.Disconnect();
        m_RootWidget.Destroy();
        ObjCSend<void>(m_HostWindow, "close");
        CocoaStandInClearModalSteps();
    }

    // A value holding the VST 2 test plug-in, loaded through its format's kind as the load dialog does.
    void LoadTestPlugin()
    {
        // A failed assertion returns from this helper only, so the calling test goes on and has to
        // check the result itself.
        const Zolva::Audio::PluginHost::CHostedPluginKind* kind =
            Zolva::Audio::PluginHost::CHostedPluginKind::Find(CLoadAudioPluginAction::kVSTValueClassId);
        ASSERT_NE(nullptr, kind);
        std::unique_ptr<Zolva::Audio::PluginHost::IAudioPluginPropertyValue> value(kind->CreateValue());
        ASSERT_NE(nullptr, value);
        ASSERT_TRUE(kind->LoadPlugin(*value, VST2_TEST_PLUGIN, kind->ListPlugins(VST2_TEST_PLUGIN), -1));
        m_Rig.m_Property.SetValue(*value);
    }

    // Declared first and so destroyed last: objects autoreleased while the other members are
    // destroyed still have a pool.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    TemporaryFolder m_Folder;
    std::string m_SkinPath;
    id m_HostWindow = nil;
    // Declared before the rig, so it outlives the rig's model, which was given its address.
    ZolvaTest::CShellRootWidget m_RootWidget;
    ZolvaTest::CShellLoadRig m_Rig;
};

} // namespace

TEST_F(GenericSkinEditorFactoryTest, TheEditorsFactoryIsTheProcesssGenericEditorFactory)
{
    // The cast of a null pointer is null, so this also fails when no factory is registered at all.
    EXPECT_NE(nullptr, dynamic_cast<CGenericSkinEditorFactory*>(CGenericPluginEditorFactory::GetInstance()));
}

TEST_F(GenericSkinEditorFactoryTest, APluginWithoutEditorOpensTheGenericSkinEditorInTheShellsWindow)
{
    LoadTestPlugin();
    m_Rig.m_Action.GetSettings().genericEditorSkinPath = m_SkinPath.c_str();
    ASSERT_TRUE(m_Rig.Connect());
    ASSERT_TRUE(m_Rig.m_Action.IsPluginLoaded());
    Zolva::Audio::Plugin::IAudioPlugin& plugin = *m_Rig.m_Action.GetPluginHandle()->Get();
    ASSERT_EQ(nullptr, plugin.GetEditor()) << "the test plug-in has no editor of its own";

    m_Rig.m_Action.GetEditorControl().ShowEditor();
    Zolva::Audio::PluginHost::CPluginEditorWindow* window = m_Rig.m_Action.GetEditorControl().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
    auto* editor = dynamic_cast<CPluginEditor*>(m_Rig.m_Action.GetEditorControl().GetEditor());
    ASSERT_NE(nullptr, editor);
    auto* gui = dynamic_cast<CAudioPluginSkinGUI*>(editor->GetPluginGUI());
    ASSERT_NE(nullptr, gui);
    EXPECT_EQ(m_SkinPath, gui->GetSkinFilePath());
    EXPECT_TRUE(gui->GetSkinWindow().IsLoaded());
    // 150 by 90 is the skin's own size; the host window and root widget are 400 by 300, so a size
    // taken from them would fail.
    EXPECT_EQ(150, editor->GetSize().GetWidth());
    EXPECT_EQ(90, editor->GetSize().GetHeight());
    // The skin reaches the hosted plug-in's parameters as the editor's inputs.
    auto* hosted = &plugin.GetAudioProcessor().GetParameters().GetItem(1);
    // The id is the one the skin's text element names. The test pairs it with the parameter at
    // index 1 and compares range and value, not object identity.
    auto* exposed = ModelTest::FindObject<Zolva::DataModel::Objects::IConstCaptureParam>(
        gui->GetSkinWindow().GetSkinUI().GetSkinModel(), "dsp.input1");
    ASSERT_NE(nullptr, exposed);
    EXPECT_EQ(hosted->GetInfo().GetMax(), exposed->GetInfo().GetMax());
    EXPECT_EQ(hosted->GetValue(), exposed->GetValue());
    // The window shows the skin's colour.
    const uint32_t pixel = CocoaStandInGetWindowPixel(window->GetNativeHandle(), 10, 10);
    // The skin's #224466 comes back with an opaque alpha byte in front: FF, then 22, 44, 66.
    EXPECT_EQ(0xFF224466u, pixel);

    // Once per loaded plug-in: the same editor again.
    EXPECT_EQ(editor, m_Rig.m_Action.GetEditorControl().GetEditor());
}

TEST_F(GenericSkinEditorFactoryTest, WithoutSkinPathThereIsNoEditorAndTheFactoryTakesBackOnlyItsOwn)
{
    LoadTestPlugin();
    ASSERT_TRUE(m_Rig.Connect());
    EXPECT_EQ(nullptr, m_Rig.m_Action.GetEditorControl().GetEditor());
    CGenericPluginEditorFactory& factory = *CGenericPluginEditorFactory::GetInstance();
    EXPECT_EQ(nullptr, factory.CreateEditor(*m_Rig.m_Action.GetPluginHandle()->Get(), ""));
    // Null must be accepted as nothing to delete.
    factory.DeleteEditor(nullptr);
    Zolva::Audio::Plugin::IPluginEditor* made =
        factory.CreateEditor(*m_Rig.m_Action.GetPluginHandle()->Get(), m_SkinPath.c_str());
    ASSERT_NE(nullptr, made);
    // An editor made directly by the factory goes back to that factory, not to delete.
    factory.DeleteEditor(made);
}
