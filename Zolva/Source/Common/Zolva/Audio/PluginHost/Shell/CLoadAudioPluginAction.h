#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IAudioPluginPropertyValue.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/INamedObjectsFactory.h"
#include "Zolva/Core/System/CPostRelay.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPreset;
} // namespace Plugin
} // namespace Audio
namespace GUI {
class IWidget;
} // namespace GUI
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace PluginHost {

class CShellUndoTracker;
class CShellParamMapping;
class CShellEditorControl;
class CShellLoadDialogs;
class CShellMenu;
class CShellCommands;

// The plug-in shell: the skin action of type "load_plugin_action". It turns one custom property of the model, whose
// value is a hosted plug-in (IAudioPluginPropertyValue), into a shell: it follows every new value of the property
// (load, replace, unload), shows which plug-in is loaded through its status outputs (name string, error, loaded and
// bypass parameters) and drives the hosted processor's bypass. It never loads a plug-in itself and never processes
// audio: the values load (their LoadPlugin and DeSerialize), the DSP that consumes the property runs the plug-in.
//
// The action is the face that owns the shell's concerns, each a class with its own state:
// - CShellUndoTracker: the gestures on the hosted plug-in's own parameters as undo steps of the editor;
// - CShellParamMapping: the parameter mapping table, learn mode and the MIDI routing table of this plug-in;
// - CShellEditorControl: the hosted editor's window and the show-editor and position parameters;
// - CShellLoadDialogs: the load and relocate dialogs;
// - CShellMenu: the shell menu and its sub-menus;
// - CShellCommands: the menu's commands on the property (clipboard, unloading, renaming, audio routing).
// The action keeps the settings, the bound model objects (SBindings), the plug-in held and the model thread; the
// concerns reach them through the action's getters.
//
// Lifecycle: made by CLoadAudioPluginActionFactory, which fills the settings; then SetMessageLog, Connect (at model
// link time), Execute any number of times, Disconnect, destruction. Connect starts with Disconnect, so it may be
// called again; Disconnect must come before destruction (the destructor frees only what the action owns).
//
// Threads: everything runs on the thread of the skin model, except the hosted parameters' gesture events, which a
// hosted plug-in may send from any thread (CShellUndoTracker). Work for the model thread goes through the model's
// thread invoker (directly when already on it, else posted through a revocable relay that Disconnect revokes, so
// that nothing posted runs after the action is gone).
class CLoadAudioPluginAction : public AppEngine::CBaseCustomAction
{
public:
    // The texts of the name string while no plug-in is loaded.
    static constexpr const char* kNoPluginName = "No Plug-in";
    static constexpr const char* kMissingPluginName = "Plug-In Missing!";
    // The fixed ids the action binds besides its settings.
    static constexpr const char* kAliveId = "alive";
    static constexpr const char* kConnectedInputsId = "dsp.connected_inputs_count";
    static constexpr const char* kConnectedOutputsId = "dsp.connected_outputs_count";
    static constexpr const char* kInputBussesId = "dsp.input_busses_count";
    static constexpr const char* kOutputBussesId = "dsp.output_busses_count";
    static constexpr const char* kRootWidgetId = "zolvaUI.widget";
    // How often the hosted processor's non-finite output flag is looked at, in milliseconds.
    static constexpr int kOutputCheckPeriod = 500;
    // The prefix of the plug-in core's DSP input custom properties ("dsp.input_property%d").
    static constexpr const char* kInputPropertyPrefix = "dsp.input_property";
    // The class ids of the VST 2 value and of the common base of the hosted plug-in values.
    static constexpr const char* kVSTValueClassId = "{37B3E375-2258-4189-8507-350088B68F4C}";
    static constexpr const char* kPluginValueClassId = "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}";
    static constexpr const char* kVST3ValueClassId = "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}";
    static constexpr const char* kAUValueClassId = "{79935EFF-4C1D-46F0-8D57-A07A821A3345}";

    // The shell's settings, filled by the factory right after construction and never changed afterwards: model
    // object ids (looked up by Connect), the generic editor's skin path, the editor title prefix and the lists.
    struct SSettings
    {
        Core::CCharString pluginPropertyId;
        Core::CCharString sampleRateParamId;
        Core::CCharString maxBlockSizeParamId;
        Core::CCharString pluginNameStringId;
        Core::CCharString pluginCustomNameStringId;
        Core::CCharString pluginErrorParamId;
        Core::CCharString pluginBypassParamId;
        Core::CCharString pluginShowEditorParamId;
        Core::CCharString pluginEditorHPositionParamId;
        Core::CCharString pluginEditorVPositionParamId;
        Core::CCharString pluginLoadedParamId;
        Core::CCharString trackPluginUndoParamId;
        Core::CCharString vstPathStringId;
        Core::CCharString messageStringId;
        Core::CCharString paramMappingPropertyId;
        Core::CCharString midiRoutingPropertyId;
        Core::CCharString displayPrefix;
        Core::CCharString genericEditorSkinPath;
        std::vector<Core::CCharString> mappingParametersIds;
        std::vector<Core::CCharString> mappingParametersNamesStringsIds;
        std::vector<Core::CCharString> mappingEnabledParamIds;
        std::vector<Core::CCharString> midiInputPorts;
        std::vector<Core::CCharString> midiOutputPorts;
    };

    // The model objects Connect found (null when not found or not asked for); Disconnect forgets them all.
    struct SBindings
    {
        DataModel::Objects::ICaptureCustomProperty* pPluginProperty = nullptr;
        DataModel::Objects::IConstCaptureParam* pSampleRateParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pMaxBlockSizeParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pConnectedInputsParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pConnectedOutputsParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pInputBussesParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pOutputBussesParam = nullptr;
        DataModel::Objects::IConstCaptureParam* pAliveParam = nullptr;
        GUI::IWidget* pRootWidget = nullptr;
        DataModel::Objects::ICaptureString* pNameString = nullptr;
        DataModel::Objects::ICaptureString* pCustomNameString = nullptr;
        DataModel::Objects::ICaptureString* pVSTPathString = nullptr;
        DataModel::Objects::ICaptureString* pMessageString = nullptr;
        DataModel::Objects::ICaptureParam* pErrorParam = nullptr;
        DataModel::Objects::ICaptureParam* pLoadedParam = nullptr;
        DataModel::Objects::ICaptureParam* pBypassParam = nullptr;
        DataModel::Objects::ICaptureParam* pShowEditorParam = nullptr;
        DataModel::Objects::ICaptureParam* pEditorHPositionParam = nullptr;
        DataModel::Objects::ICaptureParam* pEditorVPositionParam = nullptr;
        DataModel::Objects::ICaptureParam* pTrackUndoParam = nullptr;
        DataModel::Objects::ICaptureCustomProperty* pMappingProperty = nullptr;
        DataModel::Objects::ICaptureCustomProperty* pRoutingProperty = nullptr;
        // Mapping slot i: control, name string and enabled parameter i (null slots where an id was not found).
        std::vector<DataModel::Objects::ICaptureParam*> mappingParams;
        std::vector<DataModel::Objects::ICaptureString*> mappingNameStrings;
        std::vector<DataModel::Objects::ICaptureParam*> mappingEnabledParams;
    };

    // Learn mode's listener and the mirror of a mapped parameter (both owned by CShellParamMapping).
    class CParamLearner;
    class CMappedParameter;

    // MIDI routing of this plug-in: an input port and a channel. Port -1 = every input port, channel 0 = all
    // channels, 1 to 16 one channel.
    struct MIDIInSpec
    {
        int port;
        int channel;
    };

    // The skin UI's capture brackets the action's own changes as one edit of the skin; the skin state command tells
    // the editor that the skin state changed (undo tracking); the preferences are handed to new plug-in values.
    // None is owned; each may be null (the feature that needs it is then absent) and must outlive the action.
    CLoadAudioPluginAction(Core::ICapture* skinCapture, Core::ICommand* skinStateCommand,
                           Runtime::INamedObjectsFactory* preferences);
    // Revokes what is still posted; frees the settings, the bindings' arrays and the concerns.
    ~CLoadAudioPluginAction() override;

    SSettings& GetSettings() { return m_Settings; }
    const SSettings& GetSettings() const { return m_Settings; }
    const SBindings& GetBindings() const { return m_Bindings; }

    // Binds every id of the settings and the fixed ids, adds the listeners and shows the current plug-in. True when
    // the plug-in property, the sample-rate parameter and "alive" were found. Unknown or wrongly typed ids go to the
    // message log ("<id>: Unknown identifier (object does not exist)." or "<id>: Unknown object identifier (wrong
    // object type).", errors of level 0); the feature that needs the object is then absent.
    bool Connect(AppEngine::IAppModelConnect& model) override;
    // Removes every listener, revokes what is posted, releases the plug-in and forgets every binding.
    void Disconnect() override;
    // Pops up the shell menu (CShellMenu) at the mouse position over the root widget; the chosen entry's command
    // runs before Execute returns.
    void Execute() override;

    // Follows a new value of the plug-in property: nothing when it holds the plug-in already held; otherwise the
    // plug-in held is released, the new one taken (its parameters' gesture listeners added) and the status outputs
    // set: error 0 and the processor's bypass when loaded, else error 1 for a plug-in value whose plug-in is missing
    // (0 for none) and bypass 0; then the name and the loaded parameter.
    void OnPluginPropertyChanged();
    // Removes the gesture listeners, releases the plug-in holder, clears the capture depth and the changed flag.
    void ReleasePlugin();
    // Sets the name string (when bound): the custom name or the plug-in's product name while loaded, else
    // "Plug-In Missing!" for a plug-in value without plug-in and "No Plug-in" otherwise.
    void UpdatePluginName();
    // The audio set-up the model gives new plug-in values: the bound parameters' values truncated toward zero;
    // unbound: block size 0, connected counts -1, bus counts 0.
    DSP::AudioInitInfo GetAudioInitConfig() const;
    // A plug-in holder is held and holds a plug-in.
    bool IsPluginLoaded() const;
    // Takes the hosted processor's non-finite output flag (INonFiniteOutputFlag) and reports the first fault of the
    // plug-in held to the hosting log (PluginHostLog.h), once per plug-in. Runs on the model's timer from Connect to
    // Disconnect.
    void CheckPluginOutput();
    // The plug-in property is bound and its value is a hosted plug-in's.
    bool HoldsPluginValue() const;
    // The hosted plug-in's value in the property, null when the property holds none or is not bound.
    const IAudioPluginPropertyValue* GetPluginValue() const;
    // The processor of the plug-in held and its parameters, null while none is loaded.
    Plugin::IAudioProcessor* GetProcessor() const;
    Plugin::IAudioProcessor::Parameters* GetHostedParameters() const;

    // The number at the end of the plug-in property's id ("dsp.input_property3" gives 3), -1 without one.
    int GetPluginPropertyIndex() const { return m_PluginPropertyIndex; }
    // The plug-in property's index for an id: the id without every "dsp.input_property", read as a decimal integer;
    // -1 when nothing reads.
    static int ParsePluginPropertyIndex(const char* id);
    // What the commands of the shell hand to the values they create.
    Runtime::INamedObjectsFactory* GetPreferences() const { return m_pPreferences; }
    Core::ICapture* GetSkinCapture() const { return m_pSkinCapture; }
    Core::ICommand* GetSkinStateCommand() const { return m_pSkinStateCommand; }
    // The skin's root widget found by Connect (parent of the shell's menus and windows), null when none.
    GUI::IWidget* GetRootWidget() const { return m_Bindings.pRootWidget; }
    // The plug-in holder held, null when none.
    IAudioPluginPropertyValue::PluginHandle* GetPluginHandle() const { return m_pPlugin; }

    // The model's thread invoker (null outside Connect .. Disconnect) and the relay that posts to it (revoked by
    // Disconnect). Both may be read on any thread.
    System::IThreadInvoker* GetInvoker() const { return m_pInvoker.load(); }
    System::CPostRelay* GetRelay() const { return m_pRelay.load(); }
    // Runs the command on the model thread: directly when on it (or when the model gives no invoker), else posted
    // through the relay. Any thread.
    void RunOnModelThread(Core::ICommand& command);
    // Sets the model object's value (a parameter, a string or a custom property) in one gesture; nothing when the
    // object is not bound.
    template <class Object, class Value>
    static void SetInGesture(Object* object, const Value& value)
    {
        if (!object)
            return;
        object->BeginCapture();
        object->SetValue(value);
        object->EndCapture();
    }

    // The concerns.
    CShellUndoTracker& GetUndoTracker() { return *m_pUndoTracker; }
    CShellParamMapping& GetMapping() { return *m_pMapping; }
    const CShellParamMapping& GetMapping() const { return *m_pMapping; }
    CShellEditorControl& GetEditorControl() { return *m_pEditorControl; }
    const CShellEditorControl& GetEditorControl() const { return *m_pEditorControl; }
    CShellLoadDialogs& GetLoadDialogs() { return *m_pLoadDialogs; }
    CShellMenu& GetMenu() { return *m_pMenu; }
    CShellCommands& GetCommands() { return *m_pCommands; }

    // The commands of the shell menu, each run by one entry of it (see CShellMenu).
    void ToggleEditor();
    void Relocate();
    void CenterEditor();
    void ToggleBypass();
    void LoadVST();
    void LoadVST3();
    void LoadAU();
    void Cut();
    void Copy();
    void Paste();
    void PasteWithMap();
    void RemovePlugin();
    void Rename();
    void ToggleTrackUndo();
    void EditAudioIO();
    void ApplyPreset(Plugin::IPreset* preset);

private:
    void SetStatus(DataModel::Objects::ICaptureParam* param, double value);
    void BindObjects(AppEngine::IAppModelConnect& model);
    void OnBypassChanged();

    SSettings m_Settings;
    Core::ICapture* m_pSkinCapture;
    Core::ICommand* m_pSkinStateCommand;
    Runtime::INamedObjectsFactory* m_pPreferences;
    // Set by Connect, cleared by Disconnect.
    SBindings m_Bindings;

    // Read on any thread.
    std::atomic<System::IThreadInvoker*> m_pInvoker;
    System::ITimerProvider* m_pTimers;
    // A new relay for each Connect, revoked for good by Disconnect. Revoked relays are kept until the action goes,
    // since a gesture handler on another thread may still be posting through one.
    std::atomic<System::CPostRelay*> m_pRelay;
    std::vector<std::unique_ptr<System::CPostRelay>> m_Relays;
    IAudioPluginPropertyValue::PluginHandle* m_pPlugin;
    int m_PluginPropertyIndex;
    // The non-finite output of the plug-in held was reported.
    bool m_NonFiniteReported;

    std::unique_ptr<CShellUndoTracker> m_pUndoTracker;
    std::unique_ptr<CShellParamMapping> m_pMapping;
    std::unique_ptr<CShellEditorControl> m_pEditorControl;
    std::unique_ptr<CShellLoadDialogs> m_pLoadDialogs;
    std::unique_ptr<CShellMenu> m_pMenu;
    std::unique_ptr<CShellCommands> m_pCommands;

    Core::TCommand<CLoadAudioPluginAction> m_PluginPropertyChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_CustomNameChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_BypassChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_OutputCheckCommand;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
