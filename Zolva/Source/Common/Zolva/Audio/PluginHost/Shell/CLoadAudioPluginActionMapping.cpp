// The plug-in shell's parameter mapping, learn mode and MIDI routing (members of CLoadAudioPluginAction).

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CMappedParameter.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Asks the property's value for its object of the table's type. The result is null if there is no
// property or the value holds no such table. The pointer refers to the stored value, so callers
// change a copy and write that back.
template <class Table>
const Table* FindShellTable(const DataModel::Objects::ICaptureCustomProperty* property)
{
    if (!property)
        return nullptr;
    const Runtime::IDynamicObject* face =
        property->GetValue().GetObject(Runtime::TTypeInfo<Table>::GetInstance().GetId());
    return dynamic_cast<const Table*>(face);
}

// Turns a missing name into "", so that the result can go straight into a std::string.
const char* ShellInfoName(const DataModel::IConstObjectInfo& info)
{
    const char* name = info.GetName();
    return name ? name : "";
}

} // namespace

const CParamsMappingTable* CLoadAudioPluginAction::GetMappingTable() const
{
    return FindShellTable<CParamsMappingTable>(m_pMappingProperty);
}

const CMIDIRoutingTable* CLoadAudioPluginAction::GetRoutingTable() const
{
    return FindShellTable<CMIDIRoutingTable>(m_pRoutingProperty);
}

Plugin::IAudioProcessor::Parameters* CLoadAudioPluginAction::GetHostedParameters() const
{
    Plugin::IAudioProcessor* processor = GetProcessor();
    return processor ? &processor->GetParameters() : nullptr;
}

// Counts the ids in the settings, whether or not a parameter was found for each. This is the limit
// up to which AssignParam lets the table grow.
int CLoadAudioPluginAction::GetMappingControlCount() const
{
    return static_cast<int>(m_Settings.mappingParametersIds.size());
}

// Toggles one hosted parameter in the given table, which the caller then has to store. Index -1
// clears this plug-in's entries; a mapped parameter is unmapped; any other gets the first free
// slot or a new one at the end. With plug-in 2 and entries (2,5), unmapped, (3,1), index 5 resets
// slot 0 and index 7 goes into slot 1. False means that the indices are unusable or no slot is
// left.
bool CLoadAudioPluginAction::AssignParam(CParamsMappingTable& table, int pluginParamIndex)
{
    const int plugin = m_PluginPropertyIndex;
    if (plugin == -1 || pluginParamIndex < -1)
        return false;
    CParamsMappingTable::Entries& entries = table.GetEntries();
    const int count = entries.GetCount();
    if (pluginParamIndex == -1)
    {
        // The table is shared by several plug-ins, so only entries with this plug-in's index are
        // touched. They are reset in place, because removing them would shift the others to
        // different controls.
        for (int i = 0; i < count; ++i)
            if (entries[i].pluginPropIndex == plugin)
                entries[i].Reset();
        return true;
    }

    bool found = false;
    int freeSlot = -1;
    // The loop goes on after a match, so that duplicate entries for the same parameter are all
    // cleared.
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
    // A match means the call was an unmapping, so a free slot noted on the way is not used.
    if (found)
        return true;

    int slot = freeSlot;
    if (slot < 0)
    {
        slot = count;
        // With 8 controls and 8 entries, none of them free, the table is full and stays as it is.
        if (count >= GetMappingControlCount())
            return false;
        entries.Resize(count + 1);
    }
    table.GetEntries()[slot] = CParamsMappingTable::PluginParamIndex(plugin, pluginParamIndex);

    // The control may be missing for this slot. The mapping is recorded all the same, and only the
    // value transfer and the message are left out.
    DataModel::Objects::ICaptureParam* control =
        slot < static_cast<int>(m_MappingParams.size()) ? m_MappingParams[slot] : nullptr;
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    if (control && parameters && pluginParamIndex < parameters->GetCount())
    {
        auto& hosted = parameters->GetItem(pluginParamIndex);
        const DataModel::Objects::IParamPositionMapper* from = hosted.GetInfo().GetPositionMapper();
        const DataModel::Objects::IParamPositionMapper* to = control->GetInfo().GetPositionMapper();
        if (from && to)
        {
            control->BeginCapture();
            // Brings the control to the hosted parameter's current setting by way of the position,
            // since the two ranges may differ. With linear mappers, 25 in a range of 0 to 100
            // becomes 250 in a range of 0 to 1000.
            control->SetValue(to->PositionToValue(from->ValueToPosition(hosted.GetValue())));
            control->EndCapture();
        }
        if (m_pMessageString)
        {
            std::string message = ShellInfoName(hosted.GetInfo());
            message += kMappedToText;
            message += ShellInfoName(control->GetInfo());
            m_pMessageString->BeginCapture();
            m_pMessageString->SetValue(message.c_str());
            m_pMessageString->EndCapture();
        }
    }
    return true;
}

// Changes a copy of the table and stores it only if AssignParam succeeds, so a failure leaves the
// property's value alone. A missing table counts as an empty one. Reading and writing happen
// within one capture, which makes the toggle a single gesture.
bool CLoadAudioPluginAction::ToggleParamMapping(int pluginParamIndex)
{
    if (!m_pMappingProperty || m_PluginPropertyIndex == -1)
        return false;
    m_pMappingProperty->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    const bool changed = AssignParam(copy, pluginParamIndex);
    if (changed)
        m_pMappingProperty->SetValue(copy);
    m_pMappingProperty->EndCapture();
    return changed;
}

// Maps the hosted parameters in index order until the slots run out. What was mapped up to then is
// kept and stored.
void CLoadAudioPluginAction::MapAllParams()
{
    if (!m_pMappingProperty)
        return;
    m_pMappingProperty->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    // Clearing first is essential: AssignParam toggles, so a parameter that was still mapped would
    // be unmapped by the loop below.
    AssignParam(copy, -1);
    Plugin::IAudioProcessor::Parameters* parameters =
        m_pPluginProperty && m_PluginPropertyIndex != -1 ? GetHostedParameters() : nullptr;
    if (parameters)
    {
        bool complete = true;
        // Stops at the first failure. With 10 parameters and 8 free slots, 0 to 7 are mapped,
        // index 8 fails and 9 is not tried.
        for (int i = 0; i < parameters->GetCount() && complete; ++i)
            complete = AssignParam(copy, i);
        // Written after the loop, because each successful AssignParam may have put its own text
        // into the same string. The box is used only if there is no message string.
        if (!complete && m_pMessageString)
        {
            m_pMessageString->BeginCapture();
            m_pMessageString->SetValue(kNotEnoughControlsMessage);
            m_pMessageString->EndCapture();
        }
        else if (!complete && m_pRootWidget)
            GUI::ShowWarningMessageBox(m_pRootWidget->GetNativeHandle(), kNotEnoughControlsBoxText,
                                       kNotEnoughControlsBoxTitle);
    }
    // Stored even without hosted parameters; the clearing above then is the whole change.
    m_pMappingProperty->SetValue(copy);
    m_pMappingProperty->EndCapture();
}

// Adds the error box to ToggleParamMapping. Without a mapping property it returns silently, so the
// box appears only for a mapping that was tried and refused.
void CLoadAudioPluginAction::MapParamCommand(int pluginParamIndex)
{
    if (!m_pMappingProperty)
        return;
    if (!ToggleParamMapping(pluginParamIndex) && m_pRootWidget)
        GUI::ShowErrorMessageBox(m_pRootWidget->GetNativeHandle(), kMappingFailedBoxText, kMappingFailedBoxTitle);
}

// The flag records the mode that was asked for. It flips even when StartLearning finds nothing to
// listen to.
void CLoadAudioPluginAction::ToggleLearnMode()
{
    const bool wasOn = m_LearnMode;
    m_LearnMode = !wasOn;
    if (wasOn)
        StopLearning();
    else
        StartLearning();
}

// Creates one learner for each hosted parameter, armed only if that parameter is not mapped yet.
// Learners that already exist end the call, so a parameter does not get two.
void CLoadAudioPluginAction::StartLearning()
{
    if (!m_Learners.empty() || !m_pPluginProperty || !m_pMappingProperty || m_PluginPropertyIndex == -1)
        return;
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    if (!parameters)
        return;
    const int count = parameters->GetCount();
    std::vector<bool> mapped(static_cast<size_t>(count > 0 ? count : 0), false);
    if (const CParamsMappingTable* table = GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
        {
            const CParamsMappingTable::PluginParamIndex& entry = table->GetEntries()[i];
            // Entries of other plug-ins are skipped, and so are indices outside the hosted
            // parameters, which would reach beyond the vector.
            if (entry.pluginPropIndex == m_PluginPropertyIndex && entry.paramIndex >= 0 && entry.paramIndex < count)
                mapped[static_cast<size_t>(entry.paramIndex)] = true;
        }
    m_Learners.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        m_Learners.push_back(new CParamLearner(&parameters->GetItem(i), m_pInvoker.load(), this, i,
                                               !mapped[static_cast<size_t>(i)]));
}

void CLoadAudioPluginAction::StopLearning()
{
    // The learners pass to RetireListener, which deletes them now or later, so the list must be
    // emptied without touching them again.
    for (CParamLearner* learner : m_Learners)
        RetireListener(learner);
    m_Learners.clear();
}

// Drops the links between hosted parameters and controls, then resets the display of the free
// slots. Slots whose entry is still mapped, such as those of other plug-ins, keep their name and
// enabled state.
void CLoadAudioPluginAction::ClearMappedParameters()
{
    // With the links gone no parameter counts as linked, so every learner is armed again;
    // BuildMappedParameters disarms those it links anew.
    for (CParamLearner* learner : m_Learners)
        learner->SetArmed(true);
    for (CMappedParameter* mapped : m_MappedParameters)
        RetireListener(mapped);
    m_MappedParameters.clear();
    if (!m_pMappingProperty)
        return;
    const CParamsMappingTable* table = GetMappingTable();
    // A slot beyond the end of the table is free too: with 2 entries stored, slot 5 is free.
    // Without a table all slots are.
    auto isFree = [table](size_t slot) {
        const int index = static_cast<int>(slot);
        return !table || index >= table->GetEntries().GetCount() || table->GetEntries()[index].IsUnmapped();
    };
    for (size_t i = 0; i < m_MappingNameStrings.size(); ++i)
    {
        DataModel::Objects::ICaptureString* name = m_MappingNameStrings[i];
        if (!name || !isFree(i))
            continue;
        const char* text = name->GetInfo().GetDefaultValue();
        name->BeginCapture();
        name->SetValue(text ? text : "");
        name->EndCapture();
    }
    for (size_t i = 0; i < m_MappingEnabledParams.size(); ++i)
    {
        DataModel::Objects::ICaptureParam* enabled = m_MappingEnabledParams[i];
        if (!enabled || !isFree(i))
            continue;
        enabled->BeginCapture();
        enabled->SetValue(0.0);
        enabled->EndCapture();
    }
}

// Links table entry i with control i and shows the hosted parameter's name and the enabled state
// for that slot. It clears first, even if it then returns early, so no links from an earlier
// plug-in or table remain.
void CLoadAudioPluginAction::BuildMappedParameters()
{
    ClearMappedParameters();
    if (!m_pPluginProperty || !m_pMappingProperty || m_PluginPropertyIndex == -1)
        return;
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    const CParamsMappingTable* table = GetMappingTable();
    if (!parameters || !table)
        return;
    // The table may be replaced by what the steps below set off: work on a copy of its entries.
    const CParamsMappingTable::Entries entries = table->GetEntries();
    const size_t controls = m_MappingParams.size();
    const size_t stored = static_cast<size_t>(entries.GetCount());
    // The table may be longer or shorter than the list of controls, so only slots present in both
    // are visited.
    const size_t count = stored < controls ? stored : controls;
    for (size_t i = 0; i < count; ++i)
    {
        const CParamsMappingTable::PluginParamIndex& entry = entries[static_cast<int>(i)];
        // Skips entries of other plug-ins, indices this plug-in does not have and slots without a
        // control. The range test protects GetItem from a table stored for a different set of
        // parameters.
        if (entry.pluginPropIndex != m_PluginPropertyIndex || entry.paramIndex < 0 ||
            entry.paramIndex >= parameters->GetCount() || !m_MappingParams[i])
            continue;
        auto& hosted = parameters->GetItem(entry.paramIndex);
        m_MappedParameters.push_back(new CMappedParameter(&hosted, m_pInvoker.load(), m_MappingParams[i]));
        // Keeps the learners in step with StartLearning, which leaves mapped parameters unarmed.
        for (CParamLearner* learner : m_Learners)
            if (learner->GetParameterIndex() == entry.paramIndex)
                learner->SetArmed(false);
        // The name and enabled lists can be shorter than the list of controls or have gaps, so
        // each is checked for its own slot.
        if (i < m_MappingNameStrings.size() && m_MappingNameStrings[i])
        {
            m_MappingNameStrings[i]->BeginCapture();
            m_MappingNameStrings[i]->SetValue(ShellInfoName(hosted.GetInfo()));
            m_MappingNameStrings[i]->EndCapture();
        }
        if (i < m_MappingEnabledParams.size() && m_MappingEnabledParams[i])
        {
            m_MappingEnabledParams[i]->BeginCapture();
            m_MappingEnabledParams[i]->SetValue(1.0);
            m_MappingEnabledParams[i]->EndCapture();
        }
    }
}

// Takes over the listener: it is disconnected at once, but its deletion waits for a posted command
// if one can be posted. Code of the listener that is still running further up the call stack then
// does not lose its object.
void CLoadAudioPluginAction::RetireListener(CParameterListener* listener)
{
    listener->Disconnect();
    System::IThreadInvoker* invoker = m_pInvoker.load();
    System::CPostRelay* relay = m_pRelay.load();
    if (invoker && relay && !relay->IsRevoked())
    {
        // Queued before the post, so that the command finds the listener even if it runs before
        // Post returns. If the post is refused, the entry is taken back and the listener deleted
        // directly.
        m_RetiredListeners.push_back(listener);
        if (relay->Post(*invoker, m_DeleteRetiredCommand))
            return;
        m_RetiredListeners.pop_back();
    }
    delete listener;
}

// Each successful post pays for one deletion, oldest listener first. The queue can be empty here,
// because DeleteRetiredListeners may have drained it while commands were still pending.
void CLoadAudioPluginAction::DeleteRetiredListener()
{
    if (m_RetiredListeners.empty())
        return;
    CParameterListener* listener = m_RetiredListeners.front();
    m_RetiredListeners.pop_front();
    delete listener;
}

// Deletes what is queued without waiting for the posted commands; those that still arrive find an
// empty queue and do nothing.
void CLoadAudioPluginAction::DeleteRetiredListeners()
{
    while (!m_RetiredListeners.empty())
        DeleteRetiredListener();
}

// Needs a routing property and does not check for it. Callers have got a table from
// GetRoutingTable, which is only possible with a property.
void CLoadAudioPluginAction::StoreRoutingTable(const CMIDIRoutingTable& table)
{
    m_pRoutingProperty->BeginCapture();
    m_pRoutingProperty->SetValue(table);
    m_pRoutingProperty->EndCapture();
}

// Port -1 stands for all configured input ports: with 3 of them the loop runs from 0 to 2, and
// with none it does not run. Unlike the parameter mapping, a missing table is not replaced by an
// empty one.
void CLoadAudioPluginAction::ConnectMIDIInput(MIDIInSpec input)
{
    const CMIDIRoutingTable* current = GetRoutingTable();
    if (!current || m_PluginPropertyIndex == -1)
        return;
    CMIDIRoutingTable copy(*current);
    const int ports = static_cast<int>(m_Settings.midiInputPorts.size());
    bool changed = false;
    const int first = input.port == -1 ? 0 : input.port;
    const int last = input.port == -1 ? ports - 1 : input.port;
    // The |= calls Connect for each port even after one has reported a change; a short-circuit ||
    // would skip the rest.
    for (int port = first; port <= last; ++port)
        changed |= copy.Connect(CMIDIRoutingTable::MIDIConnection(0, port, 1, m_PluginPropertyIndex, input.channel));
    if (changed)
        StoreRoutingTable(copy);
}

// The port goes on as given in a single Disconnect call, -1 included, with no loop over the ports
// as in ConnectMIDIInput.
void CLoadAudioPluginAction::DisconnectMIDIInput(MIDIInSpec input)
{
    const CMIDIRoutingTable* current = GetRoutingTable();
    if (!current || m_PluginPropertyIndex == -1)
        return;
    CMIDIRoutingTable copy(*current);
    if (copy.Disconnect(CMIDIRoutingTable::MIDIConnection(0, input.port, 1, m_PluginPropertyIndex, input.channel)))
        StoreRoutingTable(copy);
}

// Mirrors ConnectMIDIInput with the two ends swapped: the plug-in comes first and the port second.
// The last argument is 0, since the caller gives no channel for an output.
void CLoadAudioPluginAction::ConnectMIDIOutput(int port)
{
    const CMIDIRoutingTable* current = GetRoutingTable();
    if (!current || m_PluginPropertyIndex == -1)
        return;
    CMIDIRoutingTable copy(*current);
    const int ports = static_cast<int>(m_Settings.midiOutputPorts.size());
    bool changed = false;
    const int first = port == -1 ? 0 : port;
    const int last = port == -1 ? ports - 1 : port;
    for (int each = first; each <= last; ++each)
        changed |= copy.Connect(CMIDIRoutingTable::MIDIConnection(1, m_PluginPropertyIndex, 0, each, 0));
    if (changed)
        StoreRoutingTable(copy);
}

void CLoadAudioPluginAction::DisconnectMIDIOutput(int port)
{
    const CMIDIRoutingTable* current = GetRoutingTable();
    if (!current || m_PluginPropertyIndex == -1)
        return;
    CMIDIRoutingTable copy(*current);
    // The table is written back only if Disconnect reports a change, so a request without effect
    // opens no capture on the property.
    if (copy.Disconnect(CMIDIRoutingTable::MIDIConnection(1, m_PluginPropertyIndex, 0, port, 0)))
        StoreRoutingTable(copy);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
