/*
 * Prepares everything a test of the plug-in shell's windows needs and takes it down again in a
 * fixed order. SetUp registers capture objects in the model under the ids that the action's
 * settings name, puts a root widget into a native window and attaches counters to the captures. It
 * does not connect the action, so a test may still change settings or load a plug-in before it
 * calls Connect. From then on the test drives the shell through the capture objects and reads the
 * results from the counters, the editor window and the stored mapping.
 */
#pragma once

// The plug-in shell with the VST 2 test plug-in (with an editor) in a model of the test's own, a root widget in a
// headless window, and the bindings of its editor window and dialogs: show-editor, position, custom name, VST path,
// one mapping control. For the tests of the editor window control and of the load and relocate dialogs.

#include <gtest/gtest.h>

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"
#include "VST2/AEffect.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

namespace ZolvaTest {

// The shell's stored mapping entries as (plug-in, parameter) pairs.
inline std::vector<std::pair<int, int>> MappingEntries(const Zolva::Audio::PluginHost::CLoadAudioPluginAction& action)
{
    // Stays empty both when the action has no mapping table and when the table holds no entries,
    // so a test cannot tell these two apart by the result.
    std::vector<std::pair<int, int>> entries;
    if (const Zolva::Audio::PluginHost::CParamsMappingTable* table = action.GetMapping().GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
            entries.emplace_back(table->GetEntries()[i].pluginPropIndex, table->GetEntries()[i].paramIndex);
    return entries;
}

// Derives from the fixture that supplies the test plug-in's setup, and adds the model, the native
// window and an action that is ready to connect.
class ShellWindowFixture : public VSTLoadedPluginFixture
{
protected:
    // The editor control's own mark for a position that has not been set.
    static constexpr double kNone = Zolva::Audio::PluginHost::CShellEditorControl::kNoEditorPosition;

    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        // Added to the flags already there, and done before a test loads the plug-in, so the shell
        // finds an editor to open.
        m_pSetup->flags |= effFlagsHasEditor;
        m_pSetup->numParams = 3;
        // A fixed screen size makes editor window positions the same on each run; TearDown sets
        // another size for the tests that follow.
        CocoaStandInSetMainScreenSize(1000, 800);
        // Cleared here and again in TearDown, so that scripted dialog answers never pass from one
        // test to another.
        CocoaStandInClearModalSteps();
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
        Zolva::Audio::PluginHost::ForgetPickedPluginPaths();
        // Wide enough for the sample rate and for window positions, which may be negative.
        for (auto* param : {&m_SampleRate, &m_Alive, &m_ShowEditor, &m_HPosition, &m_VPosition, &m_Control})
        {
            param->GetParamInfo().SetMin(-1.0e7);
            param->GetParamInfo().SetMax(1.0e7);
        }
        m_SampleRate.SetValue(44100.0);
        m_Alive.SetValue(1.0);
        // Both positions start as not set, so a test sees where the shell puts the window when
        // nothing was stored.
        m_HPosition.SetValue(kNone);
        m_VPosition.SetValue(kNone);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureCustomProperty>("dsp.input_property2", &m_Property);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureCustomProperty>("mapping", &m_Mapping);
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("dsp.sample_rate", &m_SampleRate);
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("alive", &m_Alive);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("show_editor", &m_ShowEditor);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("editor_x", &m_HPosition);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("editor_y", &m_VPosition);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("control0", &m_Control);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureString>("name", &m_Name);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureString>("custom_name", &m_CustomName);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureString>("vst_path", &m_VSTPath);

        m_HostWindow = TestViews::NewWindow(NSMakeRect(100, 100, 500, 400));
        ObjCSend<void, id>(m_HostWindow, "orderFront:", nil);
        m_RootWidget.SetSize(Zolva::Core::C2DSize(500, 400));
        // The widget is created inside the window's content view, so the window has to exist
        // first. If this fails, SetUp ends before the action is made, and TearDown copes with the
        // null pointer.
        ASSERT_TRUE(m_RootWidget.Create(static_cast<NSView*>(ObjCSend(m_HostWindow, "contentView"))));
        m_Model.AddItself("zolvaUI.widget", &m_RootWidget);

        // Each counter counts the captures begun on one object, which lets a test tell a change
        // made as a user gesture from a plain write.
        m_SkinCapture.GetBeginCaptureEvent().AddListener(m_SkinCaptures);
        m_ShowEditor.GetBeginCaptureEvent().AddListener(m_ShowEditorGestures);
        m_HPosition.GetBeginCaptureEvent().AddListener(m_HGestures);
        m_VPosition.GetBeginCaptureEvent().AddListener(m_VGestures);
        m_Property.GetBeginCaptureEvent().AddListener(m_PropertyGestures);

        // Built directly with the skin capture alone, the other two arguments being null, and its
        // settings are filled in by hand, where the factory would read them from attributes.
        m_pAction.reset(new Zolva::Audio::PluginHost::CLoadAudioPluginAction(&m_SkinCapture, nullptr, nullptr));
        auto& settings = m_pAction->GetSettings();
        settings.pluginPropertyId = "dsp.input_property2";
        settings.sampleRateParamId = "dsp.sample_rate";
        settings.pluginShowEditorParamId = "show_editor";
        settings.pluginEditorHPositionParamId = "editor_x";
        settings.pluginEditorVPositionParamId = "editor_y";
        settings.pluginNameStringId = "name";
        settings.pluginCustomNameStringId = "custom_name";
        settings.vstPathStringId = "vst_path";
        settings.paramMappingPropertyId = "mapping";
        // One id gives the shell a single mapping slot, bound to control0.
        settings.mappingParametersIds = {Zolva::Core::CCharString("control0")};
        settings.displayPrefix = "Orvy: ";
    }
    void TearDown() override
    {
        // The action goes first, while the model, the widget and the host window it is bound to
        // still exist.
        if (m_pAction)
            m_pAction->Disconnect();
        m_pAction.reset();
        m_SkinCapture.GetBeginCaptureEvent().RemoveListener(&m_SkinCaptures);
        m_ShowEditor.GetBeginCaptureEvent().RemoveListener(&m_ShowEditorGestures);
        m_HPosition.GetBeginCaptureEvent().RemoveListener(&m_HGestures);
        m_VPosition.GetBeginCaptureEvent().RemoveListener(&m_VGestures);
        m_Property.GetBeginCaptureEvent().RemoveListener(&m_PropertyGestures);
        // The widget lives in the host window's content view, so it is destroyed before that
        // window closes.
        m_RootWidget.Destroy();
        ObjCSend<void>(m_HostWindow, "close");
        CocoaStandInClearModalSteps();
        CocoaStandInSetMainScreenSize(1440, 900);
        // The root path is a global setting that names this fixture's temporary folder, so it must
        // not outlive the test.
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(nullptr);
        Zolva::Audio::PluginHost::ForgetPickedPluginPaths();
        VSTLoadedPluginFixture::TearDown();
    }

    // False when a required id cannot be bound; the tests call it once the settings and the
    // property are as they want them.
    bool Connect() { return m_pAction->Connect(m_Model); }

    // Puts a value holding the plug-in of the bundle into the property (as a preset or undo would).
    void LoadIntoProperty(const char* path = VST2_TEST_PLUGIN) { PutTestPluginValue(m_Property, path); }

    // May be null, which is why the two checks below test the pointer first. The action itself has
    // to exist.
    Zolva::Audio::PluginHost::CPluginEditorWindow* Window() const { return m_pAction->GetEditorControl().GetEditorWindow(); }
    bool WindowOpen() const { return Window() && Window()->IsCreated(); }
    // Stricter than WindowOpen: a window can be created and still be hidden, so the native window
    // is asked too.
    bool WindowShown() const { return WindowOpen() && ObjCSend<BOOL>(Window()->GetNativeHandle(), "isVisible"); }

    // The stored mapping entries as (plug-in, parameter) pairs.
    std::vector<std::pair<int, int>> Entries() const { return MappingEntries(*m_pAction); }

    // Declared first and so destroyed after the other members here, which keeps the pool in place
    // while they release their native objects.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    TemporaryFolder m_Root;
    CShellWindowModel m_Model;
    Zolva::DataModel::Objects::CCaptureCustomProperty m_Property, m_Mapping;
    Zolva::DataModel::Objects::CCaptureParam m_SampleRate, m_Alive, m_ShowEditor, m_HPosition, m_VPosition, m_Control;
    Zolva::DataModel::Objects::CCaptureString m_Name, m_CustomName, m_VSTPath;
    Zolva::DataModel::Objects::CCaptureParam m_SkinCapture;
    // Attached in SetUp and removed in TearDown, one for each capture object whose gestures a test
    // may count.
    CShellWindowCounter m_SkinCaptures, m_ShowEditorGestures, m_HGestures, m_VGestures, m_PropertyGestures;
    id m_HostWindow = nil;
    CShellRootWidget m_RootWidget;
    // Owned here and reset in TearDown; being the last member, it would also be destroyed before
    // the objects it is bound to.
    std::unique_ptr<Zolva::Audio::PluginHost::CLoadAudioPluginAction> m_pAction;
};

} // namespace ZolvaTest
