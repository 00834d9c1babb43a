/*
 * Keeps the table that ties mapping controls, by slot, to hosted plug-in parameters, and the
 * listeners that follow from it. An edit changes a copy of the table and sets it on the property
 * inside a capture; after Connect, the property's change event runs BuildMappedParameters, which
 * rebuilds the mapped parameters, name strings and enabled flags from the stored table. Learn mode
 * adds one learner per hosted parameter, armed while that parameter has no slot. Listeners dropped
 * during operation are disconnected at once and, where the relay allows, deleted later by a posted
 * command. MIDI connections take the same copy-and-set path on the routing property.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"

#include "Zolva/Audio/PluginHost/Shell/Listeners/CMappedParameter.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Answers null for a missing property, for a value without an object of the table's type, and for
// a failed cast, so callers need a single null test.
template <class Table>
const Table* FindShellTable(const DataModel::Objects::ICaptureCustomProperty* property)
{
    if (!property)
        return nullptr;
    const Runtime::IDynamicObject* face =
        property->GetValue().GetObject(Runtime::TTypeInfo<Table>::GetInstance().GetId());
    return dynamic_cast<const Table*>(face);
}

// A missing name becomes an empty string, because the result is used to build a std::string, which
// must not be given a null pointer.
const char* ShellInfoName(const DataModel::IConstObjectInfo& info)
{
    const char* name = info.GetName();
    return name ? name : "";
}

} // namespace

// Both commands call back into this object, so it must outlive their use by the change event and
// the relay.
CShellParamMapping::CShellParamMapping(CLoadAudioPluginAction& shell)
    : m_Shell(shell), m_LearnMode(false),
      m_MappingPropertyChangedCommand(this, &CShellParamMapping::BuildMappedParameters),
      m_DeleteRetiredCommand(this, &CShellParamMapping::DeleteRetiredListener)
{
}

// Deletes the listeners but does not unsubscribe from the mapping property; that is left to
// Disconnect.
CShellParamMapping::~CShellParamMapping()
{
    DeleteAll();
}

void CShellParamMapping::Connect()
{
    if (DataModel::Objects::ICaptureCustomProperty* mapping = m_Shell.GetBindings().pMappingProperty)
    {
        mapping->GetValueChangedEvent().AddListener(m_MappingPropertyChangedCommand);
        // The event reports later changes only, so the table already in the property is applied
        // here once.
        BuildMappedParameters();
    }
}

// Looks the property up again, so it must run while the binding that Connect used is still in
// place.
void CShellParamMapping::Disconnect()
{
    if (DataModel::Objects::ICaptureCustomProperty* mapping = m_Shell.GetBindings().pMappingProperty)
        mapping->GetValueChangedEvent().RemoveListener(&m_MappingPropertyChangedCommand);
}

void CShellParamMapping::OnPluginLoaded()
{
    // Learn mode can be switched on before there is a plug-in; StartLearning then made no
    // learners, and they are made now.
    if (m_LearnMode)
        StartLearning();
    // Comes after the learners exist, because the rebuild also sets which of them are armed.
    BuildMappedParameters();
}

// Ends learn mode and drops all listeners while leaving the mapping table, the name strings and
// the enabled flags as they are, unlike ClearMappedParameters.
void CShellParamMapping::OnPluginReleased()
{
    m_LearnMode = false;
    StopLearning();
    for (CMappedParameter* mapped : m_MappedParameters)
        RetireListener(mapped);
    m_MappedParameters.clear();
}

// Deletes directly instead of through RetireListener, so no listener may be inside a call at this
// point. The lists are emptied, which makes a second call harmless.
void CShellParamMapping::DeleteAll()
{
    for (CParamLearner* learner : m_Learners)
        delete learner;
    m_Learners.clear();
    for (CMappedParameter* mapped : m_MappedParameters)
        delete mapped;
    m_MappedParameters.clear();
    DeleteRetiredListeners();
}

const CParamsMappingTable* CShellParamMapping::GetMappingTable() const
{
    return FindShellTable<CParamsMappingTable>(m_Shell.GetBindings().pMappingProperty);
}

const CMIDIRoutingTable* CShellParamMapping::GetRoutingTable() const
{
    return FindShellTable<CMIDIRoutingTable>(m_Shell.GetBindings().pRoutingProperty);
}

// Counts the control ids in the settings, not the bound controls; AssignParam takes this as the
// limit for growing the table.
int CShellParamMapping::GetMappingControlCount() const
{
    return static_cast<int>(m_Shell.GetSettings().mappingParametersIds.size());
}

void CShellParamMapping::ShowMessage(const char* text)
{
    CLoadAudioPluginAction::SetInGesture(m_Shell.GetBindings().pMessageString, text);
}

// One flag per hosted parameter. With count 4 and this plug-in's entries at parameters 2 and 7,
// the answer is {false, false, true, false}: the 7 is out of range and ignored. A negative count
// gives an empty vector.
std::vector<bool> CShellParamMapping::GetAssignedFlags(int count) const
{
    std::vector<bool> assigned(static_cast<size_t>(count > 0 ? count : 0), false);
    const int plugin = m_Shell.GetPluginPropertyIndex();
    if (const CParamsMappingTable* table = GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
        {
            const CParamsMappingTable::PluginParamIndex& entry = table->GetEntries()[i];
            if (entry.pluginPropIndex == plugin && entry.paramIndex >= 0 && entry.paramIndex < count)
                assigned[static_cast<size_t>(entry.paramIndex)] = true;
        }
    return assigned;
}

// The scan does not stop at a match, so if several slots hold the parameter the last one is
// answered; -1 means none.
int CShellParamMapping::FindSlot(int pluginParamIndex) const
{
    int slot = -1;
    if (const CParamsMappingTable* table = GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
            if (table->GetEntries()[i].pluginPropIndex == m_Shell.GetPluginPropertyIndex() &&
                table->GetEntries()[i].paramIndex == pluginParamIndex)
                slot = i;
    return slot;
}

// Answers in slot order, not parameter order: slots holding 5, nothing and 3 give {5, 3}.
std::vector<int> CShellParamMapping::GetAssignedParams() const
{
    std::vector<int> assigned;
    const CParamsMappingTable* table = GetMappingTable();
    const int plugin = m_Shell.GetPluginPropertyIndex();
    if (!m_Shell.GetBindings().pMappingProperty || !table || plugin == -1)
        return assigned;
    for (int i = 0; i < table->GetEntries().GetCount(); ++i)
    {
        const CParamsMappingTable::PluginParamIndex& entry = table->GetEntries()[i];
        if (entry.pluginPropIndex == plugin && entry.paramIndex >= 0)
            assigned.push_back(entry.paramIndex);
    }
    return assigned;
}

// Works on the caller's table, which the caller must then store. An index of -1 frees all slots of
// this plug-in, an index already mapped is unmapped, and any other index gets a slot. False means
// no plug-in index, an index below -1, or no slot left.
bool CShellParamMapping::AssignParam(CParamsMappingTable& table, int pluginParamIndex)
{
    const int plugin = m_Shell.GetPluginPropertyIndex();
    if (plugin == -1 || pluginParamIndex < -1)
        return false;
    CParamsMappingTable::Entries& entries = table.GetEntries();
    const int count = entries.GetCount();
    if (pluginParamIndex == -1)
    {
        // Entries are reset in place, not removed, because an entry's position is its control and
        // the others must keep theirs.
        for (int i = 0; i < count; ++i)
            if (entries[i].pluginPropIndex == plugin)
                entries[i].Reset();
        return true;
    }

    bool found = false;
    int freeSlot = -1;
    // Runs through the whole table, so each slot holding the parameter is freed, and remembers the
    // first unmapped slot in case none does.
    for (int i = 0; i < count; ++i)
    {
        CParamsMappingTable::PluginParamIndex& entry = entries[i];
        if (entry.pluginPropIndex == plugin)
        {
            if (entry.paramIndex == pluginParamIndex)
            {
                entry.Reset();
                found = true;
            }
        }
        else if (freeSlot < 0 && entry.IsUnmapped())
            freeSlot = i;
    }
    // Unmapping is a success too: the table changed and has to be stored.
    if (found)
        return true;

    int slot = freeSlot;
    if (slot < 0)
    {
        // Without a free slot the table grows by one, up to the control count. With 3 entries and
        // 4 controls the new slot is 3; with 3 controls the call fails and the table stays as it
        // was.
        slot = count;
        if (count >= GetMappingControlCount())
            return false;
        entries.Resize(count + 1);
    }
    table.GetEntries()[slot] = CParamsMappingTable::PluginParamIndex(plugin, pluginParamIndex);

    const std::vector<DataModel::Objects::ICaptureParam*>& controls = m_Shell.GetBindings().mappingParams;
    DataModel::Objects::ICaptureParam* control = slot < static_cast<int>(controls.size()) ? controls[slot] : nullptr;
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    // The mapping stands even if no control is bound to the slot; just the value transfer and the
    // message are left out.
    if (control && parameters && pluginParamIndex < parameters->GetCount())
    {
        auto& hosted = parameters->GetItem(pluginParamIndex);
        const DataModel::Objects::IParamPositionMapper* from = hosted.GetInfo().GetPositionMapper();
        const DataModel::Objects::IParamPositionMapper* to = control->GetInfo().GetPositionMapper();
        // The control takes over the hosted value by position, since the two ranges may differ.
        // With linear mappers and positions from 0 to 1, a hosted 50 in 0 to 200 is position 0.25,
        // which sets a control of 0 to 10 to 2.5.
        if (from && to)
            CLoadAudioPluginAction::SetInGesture(control, to->PositionToValue(from->ValueToPosition(hosted.GetValue())));
        if (m_Shell.GetBindings().pMessageString)
        {
            std::string message = ShellInfoName(hosted.GetInfo());
            message += kMappedToText;
            message += ShellInfoName(control->GetInfo());
            ShowMessage(message.c_str());
        }
    }
    return true;
}

bool CShellParamMapping::ToggleParamMapping(int pluginParamIndex)
{
    DataModel::Objects::ICaptureCustomProperty* property = m_Shell.GetBindings().pMappingProperty;
    if (!property || m_Shell.GetPluginPropertyIndex() == -1)
        return false;
    // The capture opens before the table is read and closes whether or not the edit succeeded; the
    // property is set only after a change.
    property->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    const bool changed = AssignParam(copy, pluginParamIndex);
    if (changed)
        property->SetValue(copy);
    property->EndCapture();
    return changed;
}

// Indices assigned before a failure are kept: with room for two of three, two are stored and the
// answer is false. A missing mapping property counts as success.
bool CShellParamMapping::AssignParams(const std::vector<int>& pluginParamIndices)
{
    DataModel::Objects::ICaptureCustomProperty* property = m_Shell.GetBindings().pMappingProperty;
    if (!property)
        return true;
    property->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    const int count = parameters ? parameters->GetCount() : 0;
    bool assigned = false;
    bool failed = false;
    for (int index : pluginParamIndices)
    {
        // Indices the plug-in does not have (the list may come from outside) are passed over.
        if (index < 0 || index >= count)
            continue;
        if (!AssignParam(copy, index))
        {
            failed = true;
            break;
        }
        assigned = true;
    }
    if (assigned)
        property->SetValue(copy);
    property->EndCapture();
    return !failed;
}

void CShellParamMapping::MapAllParams()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pMappingProperty)
        return;
    bound.pMappingProperty->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    // This plug-in's slots are freed first, since AssignParam would otherwise unmap the parameters
    // that already have one.
    AssignParam(copy, -1);
    Plugin::IAudioProcessor::Parameters* parameters =
        bound.pPluginProperty && m_Shell.GetPluginPropertyIndex() != -1 ? m_Shell.GetHostedParameters() : nullptr;
    if (parameters)
    {
        bool complete = true;
        // Stops at the first parameter without a slot. If another plug-in holds slot 0 of a
        // one-entry table and there are 4 controls, parameters 0 to 2 take slots 1 to 3 and
        // parameter 3 ends the loop.
        for (int i = 0; i < parameters->GetCount() && complete; ++i)
            complete = AssignParam(copy, i);
        // The bound message string is preferred; the box is the fallback and needs a root widget
        // for its parent window.
        if (!complete && bound.pMessageString)
            ShowMessage(kNotEnoughControlsMessage);
        else if (!complete && bound.pRootWidget)
            GUI::ShowWarningMessageBox(bound.pRootWidget->GetNativeHandle(), kNotEnoughControlsBoxText,
                                       kNotEnoughControlsBoxTitle);
    }
    // Stored even when incomplete, so the parameters that found a slot stay mapped; without hosted
    // parameters this stores the cleared table.
    bound.pMappingProperty->SetValue(copy);
    bound.pMappingProperty->EndCapture();
}

void CShellParamMapping::MapParamCommand(int pluginParamIndex)
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pMappingProperty)
        return;
    // The box reports a missing plug-in index or a lack of slots; unmapping answers true and stays
    // silent.
    if (!ToggleParamMapping(pluginParamIndex) && bound.pRootWidget)
        GUI::ShowErrorMessageBox(bound.pRootWidget->GetNativeHandle(), kMappingFailedBoxText, kMappingFailedBoxTitle);
}

void CShellParamMapping::ToggleLearnMode()
{
    const bool wasOn = m_LearnMode;
    // The mode changes even if StartLearning finds no plug-in to work on; OnPluginLoaded then
    // catches up.
    m_LearnMode = !wasOn;
    if (wasOn)
        StopLearning();
    else
        StartLearning();
}

void CShellParamMapping::StartLearning()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    // Existing learners make this a no-op, so a repeated call does not add a second set.
    if (!m_Learners.empty() || !bound.pPluginProperty || !bound.pMappingProperty ||
        m_Shell.GetPluginPropertyIndex() == -1)
        return;
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    if (!parameters)
        return;
    const int count = parameters->GetCount();
    const std::vector<bool> mapped = GetAssignedFlags(count);
    m_Learners.reserve(static_cast<size_t>(count > 0 ? count : 0));
    // Learners receive the addresses of the hosted parameters, so they must be retired before
    // those go away. The last argument arms just the parameters that have no slot yet.
    for (int i = 0; i < count; ++i)
        m_Learners.push_back(new CParamLearner(&parameters->GetItem(i), m_Shell.GetInvoker(), this, i,
                                               !mapped[static_cast<size_t>(i)]));
}

void CShellParamMapping::StopLearning()
{
    for (CParamLearner* learner : m_Learners)
        RetireListener(learner);
    m_Learners.clear();
}

// The mapping change and the failure message both fall inside the skin's capture. The pointer is
// fetched once so that the begin and the end reach the same object.
bool CShellParamMapping::Learn(int pluginParamIndex, const char* failedMessage)
{
    Core::ICapture* skinCapture = m_Shell.GetSkinCapture();
    if (skinCapture)
        skinCapture->BeginCapture();
    const bool mapped = ToggleParamMapping(pluginParamIndex);
    if (!mapped)
        ShowMessage(failedMessage);
    if (skinCapture)
        skinCapture->EndCapture();
    return mapped;
}

void CShellParamMapping::ClearMappedParameters()
{
    // With no mapped parameters left every learner is armed; BuildMappedParameters disarms those
    // it maps again.
    for (CParamLearner* learner : m_Learners)
        learner->SetArmed(true);
    for (CMappedParameter* mapped : m_MappedParameters)
        RetireListener(mapped);
    m_MappedParameters.clear();
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pMappingProperty)
        return;
    const CParamsMappingTable* table = GetMappingTable();
    // A slot past the end of the table counts as free: with 2 entries and 4 name strings, slots 2
    // and 3 are reset. Slots mapped by another plug-in are not free, so their names and flags stay
    // untouched.
    auto isFree = [table](size_t slot) {
        const int index = static_cast<int>(slot);
        return !table || index >= table->GetEntries().GetCount() || table->GetEntries()[index].IsUnmapped();
    };
    for (size_t i = 0; i < bound.mappingNameStrings.size(); ++i)
    {
        DataModel::Objects::ICaptureString* name = bound.mappingNameStrings[i];
        if (!name || !isFree(i))
            continue;
        const char* text = name->GetInfo().GetDefaultValue();
        CLoadAudioPluginAction::SetInGesture(name, text ? text : "");
    }
    for (size_t i = 0; i < bound.mappingEnabledParams.size(); ++i)
    {
        DataModel::Objects::ICaptureParam* enabled = bound.mappingEnabledParams[i];
        if (enabled && isFree(i))
            CLoadAudioPluginAction::SetInGesture(enabled, 0.0);
    }
}

void CShellParamMapping::BuildMappedParameters()
{
    // Runs before the checks below, so old listeners and the labels of freed slots go even when
    // there is nothing to rebuild.
    ClearMappedParameters();
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    const int plugin = m_Shell.GetPluginPropertyIndex();
    if (!bound.pPluginProperty || !bound.pMappingProperty || plugin == -1)
        return;
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    const CParamsMappingTable* table = GetMappingTable();
    if (!parameters || !table)
        return;
    // The table may be replaced by what the steps below set off: work on a copy of its entries.
    const CParamsMappingTable::Entries entries = table->GetEntries();
    const size_t controls = bound.mappingParams.size();
    const size_t stored = static_cast<size_t>(entries.GetCount());
    // Slot i needs both an entry and a control: 6 entries with 4 controls visit slots 0 to 3.
    const size_t count = stored < controls ? stored : controls;
    for (size_t i = 0; i < count; ++i)
    {
        const CParamsMappingTable::PluginParamIndex& entry = entries[static_cast<int>(i)];
        // Passes over other plug-ins' slots, indices the loaded plug-in does not have, and slots
        // without a bound control.
        if (entry.pluginPropIndex != plugin || entry.paramIndex < 0 || entry.paramIndex >= parameters->GetCount() ||
            !bound.mappingParams[i])
            continue;
        auto& hosted = parameters->GetItem(entry.paramIndex);
        m_MappedParameters.push_back(new CMappedParameter(&hosted, m_Shell.GetInvoker(), bound.mappingParams[i]));
        for (CParamLearner* learner : m_Learners)
            if (learner->GetParameterIndex() == entry.paramIndex)
                learner->SetArmed(false);
        // The name and enabled lists may be shorter than the control list, so each has its own
        // bounds check.
        if (i < bound.mappingNameStrings.size() && bound.mappingNameStrings[i])
            CLoadAudioPluginAction::SetInGesture(bound.mappingNameStrings[i], ShellInfoName(hosted.GetInfo()));
        if (i < bound.mappingEnabledParams.size() && bound.mappingEnabledParams[i])
            CLoadAudioPluginAction::SetInGesture(bound.mappingEnabledParams[i], 1.0);
    }
}

void CShellParamMapping::RetireListener(CParameterListener* listener)
{
    // Disconnecting comes first, as the object may live on for a while before it is deleted.
    listener->Disconnect();
    System::IThreadInvoker* invoker = m_Shell.GetInvoker();
    System::CPostRelay* relay = m_Shell.GetRelay();
    if (invoker && relay && !relay->IsRevoked())
    {
        // Queued before posting, so the command finds the listener however soon it runs. If the
        // post fails, the listener is taken back off the queue and deleted below.
        m_RetiredListeners.push_back(listener);
        if (relay->Post(*invoker, m_DeleteRetiredCommand))
            return;
        m_RetiredListeners.pop_back();
    }
    delete listener;
}

// Each successful post stands for one listener, taken from the front in the order of retirement.
// The list may already be empty when the command arrives, since DeleteAll clears it too.
void CShellParamMapping::DeleteRetiredListener()
{
    if (m_RetiredListeners.empty())
        return;
    CParameterListener* listener = m_RetiredListeners.front();
    // Taken off the list before the delete, so the list does not hold a dangling pointer while the
    // destructor runs.
    m_RetiredListeners.pop_front();
    delete listener;
}

void CShellParamMapping::DeleteRetiredListeners()
{
    while (!m_RetiredListeners.empty())
        DeleteRetiredListener();
}

// Calls edit with a copy of the routing table and the plug-in index; edit answers whether it
// changed the copy, and only then is the property set.
template <class Edit>
void CShellParamMapping::EditRoutingTable(Edit edit)
{
    const CMIDIRoutingTable* current = GetRoutingTable();
    if (!current || m_Shell.GetPluginPropertyIndex() == -1)
        return;
    CMIDIRoutingTable copy(*current);
    if (!edit(copy, m_Shell.GetPluginPropertyIndex()))
        return;
    // Not null here: GetRoutingTable answered a table, which it does only for a bound property.
    DataModel::Objects::ICaptureCustomProperty* routing = m_Shell.GetBindings().pRoutingProperty;
    routing->BeginCapture();
    routing->SetValue(copy);
    routing->EndCapture();
}

void CShellParamMapping::ConnectMIDIInput(MIDIInSpec input)
{
    const int ports = static_cast<int>(m_Shell.GetSettings().midiInputPorts.size());
    EditRoutingTable([input, ports](CMIDIRoutingTable& table, int plugin) {
        bool changed = false;
        // Port -1 stands for all ports: with 3 ports the loop covers 0 to 2, and with none it
        // covers 0 to -1 and does nothing.
        const int first = input.port == -1 ? 0 : input.port;
        const int last = input.port == -1 ? ports - 1 : input.port;
        // The compound assignment does not short-circuit, so each port is connected even after an
        // earlier one reported a change.
        for (int port = first; port <= last; ++port)
            changed |= table.Connect(CMIDIRoutingTable::MIDIConnection(0, port, 1, plugin, input.channel));
        return changed;
    });
}

// The port goes to the table as given, without the expansion of -1 that connecting does.
void CShellParamMapping::DisconnectMIDIInput(MIDIInSpec input)
{
    EditRoutingTable([input](CMIDIRoutingTable& table, int plugin) {
        return table.Disconnect(CMIDIRoutingTable::MIDIConnection(0, input.port, 1, plugin, input.channel));
    });
}

void CShellParamMapping::ConnectMIDIOutput(int port)
{
    const int ports = static_cast<int>(m_Shell.GetSettings().midiOutputPorts.size());
    EditRoutingTable([port, ports](CMIDIRoutingTable& table, int plugin) {
        bool changed = false;
        const int first = port == -1 ? 0 : port;
        const int last = port == -1 ? ports - 1 : port;
        // Same range rule as for inputs, but the plug-in now comes first in the connection and the
        // port second, and the last argument is fixed at 0.
        for (int each = first; each <= last; ++each)
            changed |= table.Connect(CMIDIRoutingTable::MIDIConnection(1, plugin, 0, each, 0));
        return changed;
    });
}

void CShellParamMapping::DisconnectMIDIOutput(int port)
{
    EditRoutingTable([port](CMIDIRoutingTable& table, int plugin) {
        // The arguments must mirror those of ConnectMIDIOutput, with the plug-in first, to
        // describe the same connection.
        return table.Disconnect(CMIDIRoutingTable::MIDIConnection(1, plugin, 0, port, 0));
    });
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
