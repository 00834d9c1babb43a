/*
 * Ties the hosted plug-in held by a property of the application model to the model's parameters
 * and strings, the editor and the menu. Connect looks up the bound objects, registers listeners
 * and takes the current plug-in; from then on OnPluginPropertyChanged swaps plug-ins when the
 * property changes and writes the status parameters. The action holds its own reference to the
 * plug-in handle, and ReleasePlugin gives it back after the listeners on the plug-in's parameters
 * are gone. Undo, mapping, editor, dialogs, menu and commands are separate objects, each built
 * with a reference to this action. Disconnect takes the connection down again.
 */
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/INonFiniteOutputFlag.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellLoadDialogs.h"
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Reports an id that names no object, as the typed lookups do.
void ReportUnknownShellId(Core::IMessageLog* log, const char* id, bool exists)
{
    if (!log)
        return;
    std::string message = id ? id : "";
    message += exists ? ": Unknown object identifier (wrong object type)." : ": Unknown identifier (object does not exist).";
    log->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
}

// The cast cuts towards zero, so a parameter at 2.9 gives 2; without a parameter the caller's own
// default comes back.
int TruncateShellParam(const DataModel::Objects::IConstCaptureParam* param, int unbound)
{
    return param ? static_cast<int>(param->GetValue()) : unbound;
}

} // namespace

// The concerns receive a reference to an action that is still being constructed, so their
// constructors cannot count on its other members being ready.
CLoadAudioPluginAction::CLoadAudioPluginAction(Core::ICapture* skinCapture, Core::ICommand* skinStateCommand,
                                               Runtime::INamedObjectsFactory* preferences)
    : m_pSkinCapture(skinCapture), m_pSkinStateCommand(skinStateCommand), m_pPreferences(preferences),
      m_pInvoker(nullptr), m_pTimers(nullptr), m_pRelay(nullptr), m_pPlugin(nullptr), m_PluginPropertyIndex(-1),
      m_NonFiniteReported(false), m_pUndoTracker(new CShellUndoTracker(*this)),
      m_pMapping(new CShellParamMapping(*this)), m_pEditorControl(new CShellEditorControl(*this)),
      m_pLoadDialogs(new CShellLoadDialogs(*this)), m_pMenu(new CShellMenu(*this)),
      m_pCommands(new CShellCommands(*this)),
      m_PluginPropertyChangedCommand(this, &CLoadAudioPluginAction::OnPluginPropertyChanged),
      m_CustomNameChangedCommand(this, &CLoadAudioPluginAction::UpdatePluginName),
      m_BypassChangedCommand(this, &CLoadAudioPluginAction::OnBypassChanged),
      m_OutputCheckCommand(this, &CLoadAudioPluginAction::CheckPluginOutput)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction()
{
    if (m_pTimers)
        m_pTimers->RemoveTimer(&m_OutputCheckCommand, false);
    // Each Connect adds a relay and Disconnect only revokes it, so the list can hold several;
    // revoking them all keeps posted commands from reaching an action that is gone.
    for (std::unique_ptr<System::CPostRelay>& relay : m_Relays)
        relay->Revoke();
    // Only left when Disconnect was skipped: the hosted parameters and the model may be gone, so the concerns free
    // what they own without touching them.
    m_pMapping->DeleteAll();
    m_pEditorControl->DeleteAll();
}

// Gets the property's index from its id by cutting out the prefix and reading the number at the
// start of the rest: the prefix followed by "12" gives 12, and text after the digits is ignored.
// Null, no digits or a number outside the int range gives -1.
int CLoadAudioPluginAction::ParsePluginPropertyIndex(const char* id)
{
    std::string rest = id ? id : "";
    const std::string prefix = kInputPropertyPrefix;
    // The search starts from the front after each cut, so a prefix formed by joining the two
    // remaining ends is removed as well.
    for (std::string::size_type at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix))
        rest.erase(at, prefix.size());
    const char* text = rest.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise be taken for a failure of this call.
    errno = 0;
    const long index = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || index < INT_MIN || index > INT_MAX)
        return -1;
    return static_cast<int>(index);
}

void CLoadAudioPluginAction::BindObjects(AppEngine::IAppModelConnect& model)
{
    SBindings& b = m_Bindings;
    // Required objects: an empty id is reported like an unknown one.
    if (m_Settings.pluginPropertyId.IsEmpty())
        ReportUnknownShellId(GetMessageLog(), "", false);
    Resolve(model, m_Settings.pluginPropertyId, b.pPluginProperty, ObjectWord);
    // Taken from the id's text alone, so the index is set even when the lookup above found no
    // object.
    m_PluginPropertyIndex = ParsePluginPropertyIndex(m_Settings.pluginPropertyId.GetString());
    if (m_Settings.sampleRateParamId.IsEmpty())
        ReportUnknownShellId(GetMessageLog(), "", false);
    Resolve(model, m_Settings.sampleRateParamId, b.pSampleRateParam, ObjectWord);
    Resolve(model, m_Settings.maxBlockSizeParamId, b.pMaxBlockSizeParam, ObjectWord);
    Resolve(model, Core::CCharString(kConnectedInputsId), b.pConnectedInputsParam, ObjectWord);
    Resolve(model, Core::CCharString(kConnectedOutputsId), b.pConnectedOutputsParam, ObjectWord);
    Resolve(model, Core::CCharString(kInputBussesId), b.pInputBussesParam, ObjectWord);
    Resolve(model, Core::CCharString(kOutputBussesId), b.pOutputBussesParam, ObjectWord);
    Resolve(model, Core::CCharString(kAliveId), b.pAliveParam, ObjectWord);

    Runtime::IDynamicObject* widget = model.FindObject(kRootWidgetId);
    b.pRootWidget = dynamic_cast<GUI::IWidget*>(widget);
    // A skin window registers itself as the IWidget member of a dynamic object.
    if (!b.pRootWidget && widget)
        b.pRootWidget = Runtime::TDynamicInterface<GUI::IWidget>::Find(
            *widget, Runtime::TTypeInfo<GUI::IWidget>::GetInstance().GetId());
    // The last argument picks the message: an object that exists but is no widget is reported as
    // the wrong type, a null one as not existing.
    if (!b.pRootWidget)
        ReportUnknownShellId(GetMessageLog(), kRootWidgetId, widget != nullptr);

    // The optional objects, by kind, in the order their lookups are reported.
    const std::pair<const Core::CCharString*, DataModel::Objects::ICaptureString**> strings[] = {
        {&m_Settings.pluginNameStringId, &b.pNameString},
        {&m_Settings.pluginCustomNameStringId, &b.pCustomNameString},
        {&m_Settings.vstPathStringId, &b.pVSTPathString},
        {&m_Settings.messageStringId, &b.pMessageString}};
    const std::pair<const Core::CCharString*, DataModel::Objects::ICaptureParam**> params[] = {
        {&m_Settings.pluginErrorParamId, &b.pErrorParam},
        {&m_Settings.pluginLoadedParamId, &b.pLoadedParam},
        {&m_Settings.pluginBypassParamId, &b.pBypassParam},
        {&m_Settings.pluginShowEditorParamId, &b.pShowEditorParam},
        {&m_Settings.pluginEditorHPositionParamId, &b.pEditorHPositionParam},
        {&m_Settings.pluginEditorVPositionParamId, &b.pEditorVPositionParam},
        {&m_Settings.trackPluginUndoParamId, &b.pTrackUndoParam}};
    const std::pair<const Core::CCharString*, DataModel::Objects::ICaptureCustomProperty**> properties[] = {
        {&m_Settings.paramMappingPropertyId, &b.pMappingProperty},
        {&m_Settings.midiRoutingPropertyId, &b.pRoutingProperty}};
    for (const auto& each : strings)
        Resolve(model, *each.first, *each.second, ObjectWord);
    for (const auto& each : params)
        Resolve(model, *each.first, *each.second, ObjectWord);
    for (const auto& each : properties)
        Resolve(model, *each.first, *each.second, ObjectWord);

    // The lists: one slot per item, empty items included (reported, left null). The arrays are sized first so
    // that the slots stay where the lookups noted them.
    b.mappingParams.assign(m_Settings.mappingParametersIds.size(), nullptr);
    b.mappingNameStrings.assign(m_Settings.mappingParametersNamesStringsIds.size(), nullptr);
    b.mappingEnabledParams.assign(m_Settings.mappingEnabledParamIds.size(), nullptr);
    // Item and slot share the index, so an empty id must leave a null slot instead of moving the
    // later ones up: ids "a", "", "c" fill slots 0 and 2. The slots parameter is generic because
    // the three lists hold different pointer types.
    auto bindList = [this, &model](const std::vector<Core::CCharString>& ids, auto& slots) {
        for (size_t i = 0; i < ids.size(); ++i)
        {
            if (ids[i].IsEmpty())
                ReportUnknownShellId(GetMessageLog(), "", false);
            else
                Resolve(model, ids[i], slots[i], ObjectWord);
        }
    };
    bindList(m_Settings.mappingParametersIds, b.mappingParams);
    bindList(m_Settings.mappingParametersNamesStringsIds, b.mappingNameStrings);
    bindList(m_Settings.mappingEnabledParamIds, b.mappingEnabledParams);
}

bool CLoadAudioPluginAction::Connect(AppEngine::IAppModelConnect& model)
{
    // Ends an earlier connection first, so that connecting twice does not register the listeners
    // twice.
    Disconnect();
    // A revoked relay is not used again, so every connection gets a new one. The old ones stay in
    // m_Relays until the action is destroyed, which keeps a raw pointer valid that another thread
    // has just loaded in RunOnModelThread.
    m_Relays.emplace_back(new System::CPostRelay());
    m_pRelay = m_Relays.back().get();
    // Stored after the relay and before any listener is registered: RunOnModelThread reads the
    // invoker first, so a thread that sees it also finds a relay.
    m_pInvoker = model.GetThreadInvoker();
    BindObjects(model);

    const SBindings& b = m_Bindings;
    if (b.pPluginProperty)
    {
        // The event only tells of later changes, so the direct call takes the plug-in that the
        // property already holds. The mapping therefore gets OnPluginLoaded before its own Connect
        // below.
        b.pPluginProperty->GetValueChangedEvent().AddListener(m_PluginPropertyChangedCommand);
        OnPluginPropertyChanged();
    }
    m_pMapping->Connect();
    if (b.pCustomNameString)
    {
        b.pCustomNameString->GetValueChangedEvent().AddListener(m_CustomNameChangedCommand);
        UpdatePluginName();
    }
    m_pUndoTracker->Connect();
    // Registered after the call above has copied the plug-in's bypass state into the parameter, so
    // that first write is made without this listener.
    if (b.pBypassParam)
        b.pBypassParam->GetValueChangedEvent().AddListener(m_BypassChangedCommand);
    m_pEditorControl->Connect();
    m_pTimers = model.GetTimerProvider();
    if (m_pTimers)
        m_pTimers->AddTimer(kOutputCheckPeriod, &m_OutputCheckCommand);

    // A false result does not undo anything: the listeners and the timer registered above stay
    // until Disconnect.
    return b.pPluginProperty && b.pSampleRateParam && b.pAliveParam;
}

void CLoadAudioPluginAction::Disconnect()
{
    // The guards let this run without a connection, as on the first Connect. Sources of new calls
    // (timer, listeners) are cut first, then the relay, and only then do the editor window and the
    // plug-in go.
    if (m_pTimers)
        m_pTimers->RemoveTimer(&m_OutputCheckCommand, false);
    m_pTimers = nullptr;
    m_pEditorControl->Disconnect();
    // Found with FindObject and not through Resolve, so it is cleared by hand here.
    m_Bindings.pRootWidget = nullptr;
    if (m_Bindings.pPluginProperty)
        m_Bindings.pPluginProperty->GetValueChangedEvent().RemoveListener(&m_PluginPropertyChangedCommand);
    m_pMapping->Disconnect();
    if (m_Bindings.pCustomNameString)
        m_Bindings.pCustomNameString->GetValueChangedEvent().RemoveListener(&m_CustomNameChangedCommand);
    m_pUndoTracker->Disconnect();
    if (m_Bindings.pBypassParam)
        m_Bindings.pBypassParam->GetValueChangedEvent().RemoveListener(&m_BypassChangedCommand);
    // Nothing posted runs from here on (a command running on another thread has finished when Revoke returns).
    if (System::CPostRelay* relay = m_pRelay.load())
        relay->Revoke();
    m_pEditorControl->DeleteEditorWindow();
    m_pCommands->Disconnect();
    m_pInvoker = nullptr;
    // Gives up this action's reference only; the property's value keeps its own hold on the
    // plug-in.
    ReleasePlugin();
    // The relay is revoked: the posted deletions will not run, so the retired listeners go now (and with them
    // whatever is still posted for them).
    m_pMapping->DeleteRetiredListeners();
    ForgetObjects();
    // The lookups noted the addresses of these slots, so the vectors are emptied only after
    // ForgetObjects has run.
    m_Bindings.mappingParams.clear();
    m_Bindings.mappingNameStrings.clear();
    m_Bindings.mappingEnabledParams.clear();
}

void CLoadAudioPluginAction::Execute()
{
    m_pMenu->Show();
}

// Asks the property's current value for the interface on every call, so the answer follows each
// change of the property. Null when no property is bound or when the value is of another kind; the
// cast passes a null face through.
const IAudioPluginPropertyValue* CLoadAudioPluginAction::GetPluginValue() const
{
    if (!m_Bindings.pPluginProperty)
        return nullptr;
    const Runtime::IDynamicObject* face = m_Bindings.pPluginProperty->GetValue().GetObject(
        Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId());
    return dynamic_cast<const IAudioPluginPropertyValue*>(face);
}

bool CLoadAudioPluginAction::HoldsPluginValue() const
{
    return GetPluginValue() != nullptr;
}

// A handle can exist without a plug-in in it, so both are tested. When this is false while
// HoldsPluginValue is true, the value names a plug-in that is missing.
bool CLoadAudioPluginAction::IsPluginLoaded() const
{
    return m_pPlugin && m_pPlugin->Get();
}

Plugin::IAudioProcessor* CLoadAudioPluginAction::GetProcessor() const
{
    return IsPluginLoaded() ? &m_pPlugin->Get()->GetAudioProcessor() : nullptr;
}

Plugin::IAudioProcessor::Parameters* CLoadAudioPluginAction::GetHostedParameters() const
{
    Plugin::IAudioProcessor* processor = GetProcessor();
    return processor ? &processor->GetParameters() : nullptr;
}

// Runs on the timer and turns the processor's flag into at most one log entry per plug-in;
// ReleasePlugin re-arms it for the next one.
void CLoadAudioPluginAction::CheckPluginOutput()
{
    INonFiniteOutputFlag* flag = dynamic_cast<INonFiniteOutputFlag*>(GetProcessor());
    // The cast gives null both without a plug-in and for a processor that lacks the flag. The flag
    // is taken before m_NonFiniteReported is tested, so it is still collected after the report was
    // made.
    if (!flag || !flag->TakeNonFiniteOutput() || m_NonFiniteReported)
        return;
    m_NonFiniteReported = true;
    const char* name = m_pPlugin->Get()->GetProductInfo().GetName();
    std::string message = name ? name : "";
    message += ": The hosted plug-in's output held non-finite samples; they were replaced by silence.";
    ReportPluginHostError(message.c_str());
}

void CLoadAudioPluginAction::SetStatus(DataModel::Objects::ICaptureParam* param, double value)
{
    if (param)
        param->SetValue(value);
}

// Swaps the held plug-in for the one now in the property and brings status, name, mapping and
// editor into line. Called by Connect for the first plug-in and by the property's event
// afterwards.
void CLoadAudioPluginAction::OnPluginPropertyChanged()
{
    // Read before the old plug-in leaves, because its editor goes with it; the answer is handed to
    // OnPluginLoaded for the successor.
    const bool editorShown = m_pEditorControl->IsEditorShown();
    const IAudioPluginPropertyValue* value = GetPluginValue();
    IAudioPluginPropertyValue::PluginHandle* holder = value ? value->GetPlugin() : nullptr;
    // The same handle means that something else in the value changed, and the plug-in stays
    // connected. A null holder goes on even when none was held: changing from no value to one with
    // a missing plug-in must still raise the error parameter from 0 to 1.
    if (holder && holder == m_pPlugin)
        return;
    if (m_pPlugin)
    {
        // The argument says whether another handle follows. This call comes before ReleasePlugin,
        // while the old plug-in is still there.
        m_pEditorControl->OnPluginLeaving(holder != nullptr);
        ReleasePlugin();
    }
    // The own reference keeps the handle alive when the property later drops its value before this
    // action has let go of it.
    m_pPlugin = holder;
    if (m_pPlugin)
        m_pPlugin->AddRef();

    if (Plugin::IAudioProcessor* processor = GetProcessor())
    {
        m_pUndoTracker->AddParameterListeners(*processor);
        SetStatus(m_Bindings.pErrorParam, 0.0);
        // The parameter follows the plug-in here, not the other way round. With the bypass
        // listener registered, the change may come back through OnBypassChanged, which then sets
        // the state the processor already has.
        SetStatus(m_Bindings.pBypassParam, processor->IsBypassed() ? 1.0 : 0.0);
        m_pMapping->OnPluginLoaded();
    }
    else
    {
        // Three cases: a loaded plug-in gives error 0 (above), a value without its plug-in gives
        // 1, and no plug-in value at all gives 0.
        SetStatus(m_Bindings.pErrorParam, value ? 1.0 : 0.0);
        SetStatus(m_Bindings.pBypassParam, 0.0);
    }
    UpdatePluginName();
    // Written after error, bypass and name, so whoever listens to the loaded parameter finds those
    // already up to date.
    SetStatus(m_Bindings.pLoadedParam, IsPluginLoaded() ? 1.0 : 0.0);
    if (IsPluginLoaded())
        m_pEditorControl->OnPluginLoaded(editorShown);
}

// Takes off whatever watches the plug-in's parameters, then drops the reference. The order
// matters: Release may give up the last reference, after which the parameters no longer exist.
// Without a plug-in, the handle steps are skipped and the rest is only reset.
void CLoadAudioPluginAction::ReleasePlugin()
{
    // Learn mode ends with the plug-in; learners and mirrors go before the parameters they watch.
    m_pMapping->OnPluginReleased();
    m_pEditorControl->DeleteGenericEditor();
    if (Plugin::IAudioProcessor* processor = GetProcessor())
        m_pUndoTracker->RemoveParameterListeners(*processor);
    if (m_pPlugin)
        m_pPlugin->Release();
    m_pPlugin = nullptr;
    m_NonFiniteReported = false;
    m_pUndoTracker->Reset();
}

// Shows the custom name if it is set and not empty, else the product name. A custom name counts
// only while a plug-in is loaded; otherwise the text tells a missing plug-in from none at all.
void CLoadAudioPluginAction::UpdatePluginName()
{
    const SBindings& b = m_Bindings;
    if (!b.pNameString)
        return;
    if (IsPluginLoaded())
    {
        const char* custom = b.pCustomNameString ? b.pCustomNameString->GetValue() : nullptr;
        const char* name = custom && *custom ? custom : m_pPlugin->Get()->GetProductInfo().GetName();
        b.pNameString->SetValue(name ? name : "");
        m_pEditorControl->UpdateTitlePrefix();
    }
    else
        b.pNameString->SetValue(HoldsPluginValue() ? kMissingPluginName : kNoPluginName);
}

// Reads the set-up from the bound parameters at the time of the call, with a fixed default for
// each unbound one. An unbound sample rate gives 0.0, which the property values treat as a set-up
// not yet known.
DSP::AudioInitInfo CLoadAudioPluginAction::GetAudioInitConfig() const
{
    const SBindings& b = m_Bindings;
    DSP::AudioInitInfo info;
    info.sampleRate = b.pSampleRateParam ? b.pSampleRateParam->GetValue() : 0.0;
    info.maxBlockSize = TruncateShellParam(b.pMaxBlockSizeParam, 0);
    // The default of -1 keeps an unbound connection count apart from a bound parameter that stands
    // at 0.
    info.connectedInputs = TruncateShellParam(b.pConnectedInputsParam, -1);
    info.connectedOutputs = TruncateShellParam(b.pConnectedOutputsParam, -1);
    info.inputBusses = TruncateShellParam(b.pInputBussesParam, 0);
    info.outputBusses = TruncateShellParam(b.pOutputBussesParam, 0);
    return info;
}

void CLoadAudioPluginAction::OnBypassChanged()
{
    Plugin::IAudioProcessor* processor = GetProcessor();
    // Any value other than zero bypasses, so 0.5 counts as on.
    if (processor && m_Bindings.pBypassParam)
        processor->SetBypass(m_Bindings.pBypassParam->GetValue() != 0.0);
}

// Runs the command at once when called on the model's thread or when no invoker is set (before
// Connect, after Disconnect); otherwise it is posted. A caller on another thread cannot count on
// the command having run when this returns, and Revoke may keep it from running at all.
void CLoadAudioPluginAction::RunOnModelThread(Core::ICommand& command)
{
    // Both pointers are copied once, since Disconnect may clear the invoker between the test and
    // the use.
    System::IThreadInvoker* invoker = m_pInvoker.load();
    System::CPostRelay* relay = m_pRelay.load();
    if (!invoker || invoker->IsCurrentThread())
        command.Execute();
    else if (relay)
        relay->Post(*invoker, command);
}

// ---- The menu's commands: each hands over to the concern that owns it ----

void CLoadAudioPluginAction::ToggleEditor() { m_pEditorControl->ToggleEditor(); }
// None of these forwards sets m_pPlugin; a plug-in they bring into the property is taken up by
// OnPluginPropertyChanged.
void CLoadAudioPluginAction::Relocate() { m_pLoadDialogs->Relocate(); }
void CLoadAudioPluginAction::CenterEditor() { m_pEditorControl->CenterEditor(); }
void CLoadAudioPluginAction::ToggleBypass() { m_pCommands->ToggleBypass(); }
void CLoadAudioPluginAction::LoadVST() { m_pLoadDialogs->LoadVST(); }
void CLoadAudioPluginAction::LoadVST3() { m_pLoadDialogs->LoadVST3(); }
void CLoadAudioPluginAction::LoadAU() { m_pLoadDialogs->LoadAU(); }
void CLoadAudioPluginAction::Cut() { m_pCommands->Cut(); }
void CLoadAudioPluginAction::Copy() { m_pCommands->Copy(); }
void CLoadAudioPluginAction::Paste() { m_pCommands->Paste(); }
void CLoadAudioPluginAction::PasteWithMap() { m_pCommands->PasteWithMap(); }
void CLoadAudioPluginAction::RemovePlugin() { m_pCommands->RemovePlugin(); }
void CLoadAudioPluginAction::Rename() { m_pCommands->Rename(); }
void CLoadAudioPluginAction::ToggleTrackUndo() { m_pUndoTracker->ToggleTrackUndo(); }
void CLoadAudioPluginAction::EditAudioIO() { m_pCommands->EditAudioIO(); }
// The preset pointer is passed on as it is, null included.
void CLoadAudioPluginAction::ApplyPreset(Plugin::IPreset* preset) { m_pCommands->ApplyPreset(preset); }

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
