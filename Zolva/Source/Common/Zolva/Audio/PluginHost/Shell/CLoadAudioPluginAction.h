#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IAudioPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Runtime/INamedObjectsFactory.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CPostRelay.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

class CParameterListener;

namespace Zolva {
namespace Audio {
namespace PluginHost {
class CPluginEditorWindow;
class CGenericPluginEditorFactory;
} // namespace PluginHost
namespace Plugin {
class IPluginEditor;
class IPreset;
} // namespace Plugin
} // namespace Audio
} // namespace Zolva

namespace Zolva {
namespace GUI {
class CWindow;
class IMenu;
class IWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {
class CGUISysStringFineEditDialog;
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The plug-in shell: the skin action of type "load_plugin_action". It turns one custom property of the model, whose
// value is a hosted plug-in (IAudioPluginPropertyValue), into a shell: it follows every new value of the property
// (load, replace, unload), shows which plug-in is loaded through its status outputs (name string, error, loaded and
// bypass parameters), drives the hosted processor's bypass, and turns the gestures the user makes on the hosted
// plug-in's own parameters into undo steps of the editor. It never loads a plug-in itself and never processes
// audio: the values load (their LoadPlugin and DeSerialize), the DSP that consumes the property runs the plug-in.
// It also keeps the parameter mapping table (mapping property) and the MIDI routing table (routing property) for
// its plug-in: the mapping commands, learn mode and the "Params Map", "MIDI Input" and "MIDI Output" sub-menus edit
// them, and every mapped hosted parameter is mirrored on its mapping control (CMappedParameter). The mirror runs
// one way only: a change of a mapping control is not applied to the hosted parameter here (that belongs to the DSP
// that runs the plug-in).
//
// Lifecycle: made by CLoadAudioPluginActionFactory, which fills the settings; then SetMessageLog, Connect (at model
// link time), Execute any number of times, Disconnect, destruction. Connect starts with Disconnect, so it may be
// called again; Disconnect must come before destruction (the destructor frees only what the action owns).
//
// Threads: everything runs on the thread of the skin model, except the hosted parameters' gesture events, which a
// hosted plug-in may send from any thread. Their handlers touch only the capture depth and the changed flag, under
// the action's lock, and hand all further work to the model thread through the model's thread invoker (directly
// when already on it, else posted through a revocable relay that Disconnect revokes, so that nothing posted runs
// after the action is gone).
// The learners and mirrors post their handlers to the model thread likewise; a listener that goes is disconnected
// at once and deleted after the calls already posted for it, and Disconnect drops whatever is still posted for them.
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

    // The skin UI's capture brackets the action's own changes as one edit of the skin; the skin state command tells
    // the editor that the skin state changed (undo tracking); the preferences are handed to new plug-in values.
    // None is owned; each may be null (the feature that needs it is then absent) and must outlive the action.
    CLoadAudioPluginAction(Core::ICapture* skinCapture, Core::ICommand* skinStateCommand,
                           Runtime::INamedObjectsFactory* preferences);
    // Revokes what is still posted; frees the settings and the bindings' arrays.
    ~CLoadAudioPluginAction() override;

    SSettings& GetSettings() { return m_Settings; }
    const SSettings& GetSettings() const { return m_Settings; }

    // Binds every id of the settings and the fixed ids, adds the listeners and shows the current plug-in. True when
    // the plug-in property, the sample-rate parameter and "alive" were found. Unknown or wrongly typed ids go to the
    // message log ("<id>: Unknown identifier (object does not exist)." or "<id>: Unknown object identifier (wrong
    // object type).", errors of level 0); the feature that needs the object is then absent.
    bool Connect(AppEngine::IAppModelConnect& model) override;
    // Removes every listener, revokes what is posted, releases the plug-in and forgets every binding.
    void Disconnect() override;
    // Pops up the shell menu (BuildMenu) at the mouse position over the root widget; the chosen entry's command runs
    // before Execute returns. Nothing without plug-in property or sample-rate parameter; the menu is not shown
    // without root widget.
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

    // The number at the end of the plug-in property's id ("dsp.input_property3" gives 3), -1 without one.
    int GetPluginPropertyIndex() const { return m_PluginPropertyIndex; }
    // The plug-in property's index for an id: the id without every "dsp.input_property", read as a decimal integer;
    // -1 when nothing reads.
    static int ParsePluginPropertyIndex(const char* id);
    // What the commands of the shell hand to the values they create.
    Runtime::INamedObjectsFactory* GetPreferences() const { return m_pPreferences; }
    // The skin's root widget found by Connect (parent of the shell's menus and windows), null when none.
    GUI::IWidget* GetRootWidget() const { return m_pRootWidget; }
    // The plug-in holder held, null when none.
    IAudioPluginPropertyValue::PluginHandle* GetPluginHandle() const { return m_pPlugin; }

    // Parameter mapping: mapping slot i is entry i of the mapping table, mapping control i, name string i and enabled
    // parameter i. Entries of this plug-in carry its plug-in property index; every operation below does nothing (or
    // returns false) while that index is -1.
    class CParamLearner;
    class CMappedParameter;

    // The message string's texts of the mapping commands.
    static constexpr const char* kNotEnoughControlsMessage = "Not enough controls for all parameters.";
    static constexpr const char* kMappedToText = " mapped to ";
    // The message boxes of the mapping commands when no message string is bound (map all) or always (one item).
    static constexpr const char* kNotEnoughControlsBoxText =
        "All parameters could not be mapped: not enough controls available.";
    static constexpr const char* kNotEnoughControlsBoxTitle = "Not Enough Controls for All Parameters";
    static constexpr const char* kMappingFailedBoxText = "Could not map parameter: all controls are already assigned.";
    static constexpr const char* kMappingFailedBoxTitle = "Parameter Mapping Failed";

    // Toggles hosted parameter p's assignment in the table (a copy the caller stores): an assignment of p is removed
    // (every one); else p takes the first unmapped entry of the table that is not this plug-in's, else a new entry at
    // the end while the table is shorter than the mapping controls (false, table unchanged, when it is not). A new
    // assignment sets the control to the hosted parameter's position and writes "<parameter> mapped to <control>"
    // into the message string. p = -1 removes every assignment of this plug-in. True when the table changed.
    bool AssignParam(CParamsMappingTable& table, int pluginParamIndex);
    // AssignParam on a copy of the mapping property's table, stored when it changed, in one gesture on the property.
    // False (nothing happens) when the mapping property is not bound.
    bool ToggleParamMapping(int pluginParamIndex);
    // Replaces this plug-in's assignments by hosted parameters 0, 1, ... on the free slots, as many as fit; the
    // message string then says when not all fitted.
    void MapAllParams();
    // The per-parameter items of the mapping menu (-1: reset all assignments).
    void MapParamCommand(int pluginParamIndex);
    // Switches learn mode and starts or stops the learners.
    void ToggleLearnMode();
    bool IsLearnMode() const { return m_LearnMode; }
    // One learner per hosted parameter, armed when the parameter is not assigned; nothing when learners exist.
    void StartLearning();
    // Disconnects the learners and deletes them on the model thread.
    void StopLearning();
    // Rebuilds the mirrors of this plug-in's assigned parameters on their controls from the mapping table, and the
    // slots' names and enabled parameters.
    void BuildMappedParameters();
    // Deletes the mirrors, arms every learner and resets the names and enabled parameters of the unassigned slots.
    void ClearMappedParameters();
    const std::vector<CParamLearner*>& GetLearners() const { return m_Learners; }
    const std::vector<CMappedParameter*>& GetMappedParameters() const { return m_MappedParameters; }
    // The mapping property's table, null when it holds none or is not bound.
    const CParamsMappingTable* GetMappingTable() const;

    // MIDI routing of this plug-in (kind 0: the shell's ports, kind 1: hosted plug-ins). An input port and a channel:
    // port -1 = every input port, channel 0 = all channels, 1 to 16 one channel.
    struct MIDIInSpec
    {
        int port;
        int channel;
    };
    // Each edits a copy of the routing property's table and stores it (in one gesture) when it changed; nothing
    // without a bound routing property holding a table. Port -1 means every port.
    void ConnectMIDIInput(MIDIInSpec input);
    void DisconnectMIDIInput(MIDIInSpec input);
    void ConnectMIDIOutput(int port);
    void DisconnectMIDIOutput(int port);
    // The routing property's table, null when it holds none or is not bound.
    const CMIDIRoutingTable* GetRoutingTable() const;

    // The hosted editor's window. The window is created by the first ShowEditor and kept while a plug-in is held:
    // it is closed (its native window and the editor go) when the editor is hidden, and deleted when the property
    // loses its plug-in or at Disconnect. The show-editor parameter mirrors whether the editor is shown, the two
    // position parameters where the window is (9999999: no stored position, the window is centred).
    static constexpr double kNoEditorPosition = 9999999.0;
    static constexpr const char* kTitleSeparator = " / ";
    // Opens the editor window for the loaded plug-in: created on first use, the editor attached with the root
    // widget's view as parent, placed, titled with the custom name, and made visible unless the model is asleep.
    void ShowEditor();
    // The editor to show: the plug-in's own; for a plug-in without one, with a generic editor skin set, the generic
    // editor (made once per loaded plug-in by the process's CGenericPluginEditorFactory, deleted by ReleasePlugin);
    // else none, and the window stays closed.
    Plugin::IPluginEditor* GetEditor();
    // Shows the editor (when loaded and the root widget is bound) or closes its window; with updateParameter the
    // show-editor parameter is written, in a gesture, 1 when shown and 0 otherwise.
    void SetEditorVisible(bool show, bool updateParameter);
    // SetEditorVisible; for a plug-in value whose plug-in is missing, with a root widget, the information box that
    // says which plug-in could not be loaded.
    void ShowEditorOrReport(bool show, bool updateParameter);
    // Moves the window to the position parameters (a coordinate of 9999999 centres it); nothing without window,
    // while asleep, or when it is there already.
    void PlaceEditorWindow();
    // The editor window, null before the first ShowEditor and after the plug-in went.
    CPluginEditorWindow* GetEditorWindow() const { return m_pEditorWindow.get(); }
    // The window exists and its native window is open.
    bool IsEditorWindowOpen() const;

    // The load and relocate dialogs: a file dialog for the kind's files, a choice among the file's plug-ins when it
    // holds several, the chosen plug-in loaded into a new value stored (in one gesture) into the plug-in property,
    // with the custom name and this plug-in's mapping assignments cleared and the editor opened; an error box (with
    // a root widget) when it does not load. Every file picked counts as the user's pick (NotePickedPluginPath).
    // Nothing happens for a kind that is not built in or without a plug-in property.
    void LoadVST();
    void LoadVST3();
    // What differs between the kinds of the load dialog (a table of the dialogs' source).
    struct SLoadKind;
    void LoadAU();
    // For a VST 2 value whose plug-in is missing: asks for the file that now holds the same plug-in until one does
    // (stored in one gesture) or the user cancels; another plug-in's file gives an error box and the dialog again.
    void Relocate();

    // The texts of the load and relocate dialogs and boxes.
    static constexpr const char* kBitnessSuffix = " (32-bit)";
    static constexpr const char* kBitnessText = "32-bit ";
    static constexpr const char* kChoiceMessage = "Please select the plug-in to insert:";
    static constexpr const char* kLoadErrorTitle = "Error Loading the Plug-In";
    static constexpr const char* kRelocateErrorTitle = "Error Relocating the Plug-In";
    static constexpr const char* kMissingReportTitle = "Error Loading ";
    // The class ids of the VST 2 value and of the common base of the hosted plug-in values.
    static constexpr const char* kVSTValueClassId = "{37B3E375-2258-4189-8507-350088B68F4C}";
    static constexpr const char* kPluginValueClassId = "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}";
    static constexpr const char* kVST3ValueClassId = "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}";
    static constexpr const char* kAUValueClassId = "{79935EFF-4C1D-46F0-8D57-A07A821A3345}";

    // The shell menu's sub-menus: each appends its sub-menu (owned by the parent) with its check and enabled
    // state and answers the item's index in the parent; -1 (nothing added) when the sub-menu is not offered.
    // "Params Map": while a plug-in is loaded, the index is not -1 and the mapping property is bound.
    int AddParamsMapMenu(GUI::IMenu& parent);
    // "MIDI Input" and "MIDI Output": while there are such ports and the index is not -1.
    int AddMIDIInputMenu(GUI::IMenu& parent);
    int AddMIDIOutputMenu(GUI::IMenu& parent);
    // The "Params Map" item text of hosted parameter i: its name and, when assigned, " (<control name>)", or
    // " (Assign # <slot>)" for a slot without bound control.
    std::string GetParamMenuText(int pluginParamIndex) const;

    // The shell menu: the entries the current state offers, in their order, each an action running one command of
    // the shell (the menu owns them). Nothing without plug-in property or sample-rate parameter.
    void BuildMenu(GUI::IMenu& menu);

    // The clipboard formats of the shell: the plug-in value (the object clipboard's XML, typed with the hosted value
    // interface id, default scope), the custom name (raw text with its NUL, under the format of the name scope and
    // type) and this plug-in's mapped parameters (a list of hosted-parameter indices, the object clipboard's XML).
    static constexpr const char* kClipboardNameScope = "PluginName";
    static constexpr const char* kClipboardNameType = "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
    static constexpr const char* kClipboardParamsScope = "PluginParamsMap";
    static constexpr const char* kClipboardParamsItem = "item";
    // The box of "Paste with Map" when the mapping slots run out.
    static constexpr const char* kPasteMapFailedText = "Could not map all parameters: all controls are already assigned.";
    static constexpr const char* kPasteMapFailedTitle = "Incomplete Parameter Mapping";
    static constexpr const char* kAudioIOTitleSuffix = " Audio I/O";
    static constexpr int kRenameEditWidth = 120;

    // The show-editor parameter is not 0 when bound, else the editor window exists and is open.
    bool IsEditorShown() const;
    // The menu commands.
    void ToggleEditor();
    void CenterEditor();
    void ToggleBypass();
    void Copy();
    void Cut();
    void Paste();
    void PasteWithMap();
    void RemovePlugin();
    void Rename();
    void ToggleTrackUndo();
    void EditAudioIO();
    void ApplyPreset(Plugin::IPreset* preset);
    // Whether the clipboard holds a hosted plug-in value (and, for the second, also mapped parameters).
    bool CanPastePlugin() const;
    bool CanPastePluginWithMap() const;
    bool IsTrackUndo();
    // "Audio I/O..." is offered: loaded, and both connected-count parameters bound.
    bool CanEditAudioIO() const;
    // Where the last menu popped up (screen coordinates): the place of the rename dialog.
    const Core::C2DPoint& GetPopupPosition() const { return m_PopupPosition; }
    // The rename dialog of the last Rename, null before one and after Disconnect.
    GUI::CWindow* GetRenameDialog() const;

private:
    // The hosted plug-in's value in the property, null when the property holds none or is not bound.
    const IAudioPluginPropertyValue* GetPluginValue() const;
    Plugin::IAudioProcessor* GetProcessor() const;
    void AddParameterListeners();
    void RemoveParameterListeners();
    void SetStatus(DataModel::Objects::ICaptureParam* param, double value);

    // Listener handlers (model thread unless noted).
    void OnCustomNameChanged();
    void OnTrackUndoChanged();
    void OnBypassChanged();
    // Any thread.
    void OnParameterBeginGesture();
    void OnParameterChanged();
    void OnParameterEndGesture();
    // Runs the command on the model thread: directly when on it (or when the model gives no invoker), else posted.
    void RunOnModelThread(Core::ICommand& command);
    void OnSkinStateNotification();
    void OnUndoStep();
    // The load dialog of one kind.
    void RunLoad(const SLoadKind& kind);
    // The start folder of the VST 2 dialogs: the VST path string's value when bound and not empty, else the VST 2
    // plug-ins folder.
    std::string GetVSTStartFolder() const;
    // The title prefix of the editor window: the display prefix, then the custom name and " / " when there is one.
    std::string GetEditorTitlePrefix() const;
    // Sets the parameter in a gesture (nothing when unbound).
    void SetInGesture(DataModel::Objects::ICaptureParam* param, double value);
    // Writes the show-editor parameter in a gesture with the guard off; within a skin capture when asked.
    void WriteShowEditorParam(double value, bool skinCapture);
    void AddWindowMovedListener();
    void RemoveWindowMovedListener();
    void AddPositionListeners();
    void RemovePositionListeners();
    // Removes the window's listeners, closes and deletes it.
    void DeleteEditorWindow();
    void OnEditorWindowClosed();
    void OnEditorWindowMoved();
    void OnShowEditorChanged();
    void OnAliveChanged();
    void OnRootWidgetMovedToWindow();
    // Mapping helpers.
    Plugin::IAudioProcessor::Parameters* GetHostedParameters() const;
    int GetMappingControlCount() const;
    void StoreRoutingTable(const CMIDIRoutingTable& table);
    // Disconnects the listener and has it deleted on the model thread after the calls already posted for it (at once
    // without an invoker).
    void RetireListener(CParameterListener* listener);
    // Deletes the oldest retired listener (posted once per retired listener).
    void DeleteRetiredListener();
    // Deletes every retired listener at once (their posted calls are dropped).
    void DeleteRetiredListeners();

    SSettings m_Settings;
    Core::ICapture* m_pSkinCapture;
    Core::ICommand* m_pSkinStateCommand;
    Runtime::INamedObjectsFactory* m_pPreferences;

    // Bindings (set by Connect, cleared by Disconnect).
    DataModel::Objects::ICaptureCustomProperty* m_pPluginProperty;
    DataModel::Objects::IConstCaptureParam* m_pSampleRateParam;
    DataModel::Objects::IConstCaptureParam* m_pMaxBlockSizeParam;
    DataModel::Objects::IConstCaptureParam* m_pConnectedInputsParam;
    DataModel::Objects::IConstCaptureParam* m_pConnectedOutputsParam;
    DataModel::Objects::IConstCaptureParam* m_pInputBussesParam;
    DataModel::Objects::IConstCaptureParam* m_pOutputBussesParam;
    DataModel::Objects::IConstCaptureParam* m_pAliveParam;
    GUI::IWidget* m_pRootWidget;
    DataModel::Objects::ICaptureString* m_pNameString;
    DataModel::Objects::ICaptureString* m_pCustomNameString;
    DataModel::Objects::ICaptureString* m_pVSTPathString;
    DataModel::Objects::ICaptureString* m_pMessageString;
    DataModel::Objects::ICaptureParam* m_pErrorParam;
    DataModel::Objects::ICaptureParam* m_pLoadedParam;
    DataModel::Objects::ICaptureParam* m_pBypassParam;
    DataModel::Objects::ICaptureParam* m_pShowEditorParam;
    DataModel::Objects::ICaptureParam* m_pEditorHPositionParam;
    DataModel::Objects::ICaptureParam* m_pEditorVPositionParam;
    DataModel::Objects::ICaptureParam* m_pTrackUndoParam;
    DataModel::Objects::ICaptureCustomProperty* m_pMappingProperty;
    DataModel::Objects::ICaptureCustomProperty* m_pRoutingProperty;
    std::vector<DataModel::Objects::ICaptureParam*> m_MappingParams;
    std::vector<DataModel::Objects::ICaptureString*> m_MappingNameStrings;
    std::vector<DataModel::Objects::ICaptureParam*> m_MappingEnabledParams;

    // Read by the gesture handlers on any thread.
    std::atomic<System::IThreadInvoker*> m_pInvoker;
    System::ITimerProvider* m_pTimers;
    // Posts the undo-tracking commands: a new relay for each Connect, revoked for good by Disconnect. Revoked relays
    // are kept until the action goes, since a gesture handler on another thread may still be posting through one.
    std::atomic<System::CPostRelay*> m_pRelay;
    std::vector<std::unique_ptr<System::CPostRelay>> m_Relays;
    IAudioPluginPropertyValue::PluginHandle* m_pPlugin;
    int m_PluginPropertyIndex;
    // The non-finite output of the plug-in held was reported.
    bool m_NonFiniteReported;

    // Guards the three below.
    System::CCriticalSection m_Lock;
    bool m_TrackUndo;
    int m_CaptureDepth;
    bool m_Changed;

    // Parameter mapping (model thread).
    bool m_LearnMode;
    std::vector<CParamLearner*> m_Learners;
    std::vector<CMappedParameter*> m_MappedParameters;
    // Disconnected listeners waiting for their posted deletion, oldest first.
    std::deque<CParameterListener*> m_RetiredListeners;

    // Editor window control (model thread).
    std::unique_ptr<CPluginEditorWindow> m_pEditorWindow;
    // The generic editor of the plug-in held and the factory that made it.
    Plugin::IPluginEditor* m_pGenericEditor;
    CGenericPluginEditorFactory* m_pGenericEditorFactory;
    // False while the action writes the show-editor parameter itself.
    bool m_ShowEditorGuard;
    bool m_WindowMovedListening;
    bool m_PositionListening;

    // Shell menu (model thread).
    Core::C2DPoint m_PopupPosition;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysStringFineEditDialog> m_pRenameDialog;

    Core::TCommand<CLoadAudioPluginAction> m_PluginPropertyChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_MappingPropertyChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_DeleteRetiredCommand;
    Core::TCommand<CLoadAudioPluginAction> m_CustomNameChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_TrackUndoChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_BypassChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_ParameterBeginGestureCommand;
    Core::TCommand<CLoadAudioPluginAction> m_ParameterChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_ParameterEndGestureCommand;
    Core::TCommand<CLoadAudioPluginAction> m_SkinStateNotificationCommand;
    Core::TCommand<CLoadAudioPluginAction> m_UndoStepCommand;
    Core::TCommand<CLoadAudioPluginAction> m_OutputCheckCommand;
    Core::TCommand<CLoadAudioPluginAction> m_AliveChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_ShowEditorChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_PositionChangedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_RootWidgetMovedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_EditorWindowClosedCommand;
    Core::TCommand<CLoadAudioPluginAction> m_EditorWindowMovedCommand;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
