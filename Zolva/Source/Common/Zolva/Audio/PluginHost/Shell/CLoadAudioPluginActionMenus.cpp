// The plug-in shell's "Params Map", "MIDI Input" and "MIDI Output" sub-menus (members of CLoadAudioPluginAction).

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Menus/CMenu.h"

#include <cstdio>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// The value given at construction travels with the item: an int is a parameter index or an output
// port, and -1 addresses them all.
typedef Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, int>> ShellIntItemCommand;
typedef Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, CLoadAudioPluginAction::MIDIInSpec>>
    ShellInputItemCommand;

// Appends an item running the command (both owned by the menu through the item's action).
int AddShellMenuItem(GUI::IMenu& menu, const std::string& title, Core::ICommand* command, bool checked)
{
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(title.c_str());
    const int index = menu.AddActionItem(*action, true, nullptr);
    // The check mark goes on after the append because the item is addressed by the index that
    // AddActionItem returns.
    menu.SetItemChecked(index, checked);
    return index;
}

// Callers fill the sub-menu before passing it in, and do not touch or delete it afterwards.
int AddShellSubMenu(GUI::IMenu& parent, GUI::IMenu* menu, bool checked, bool enabled)
{
    const int index = parent.AddSubMenu(*menu, true);
    parent.SetItemChecked(index, checked);
    parent.SetItemEnabled(index, enabled);
    return index;
}

} // namespace

// Builds the item title from the hosted name and the mapping state. A parameter named Cutoff reads
// "Cutoff" when unmapped, "Cutoff (Macro)" when its slot has a control named Macro, and "Cutoff
// (Assign # 3)" when it sits in slot 3 without a control. An index outside the parameter list
// gives an empty string.
std::string CLoadAudioPluginAction::GetParamMenuText(int pluginParamIndex) const
{
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    if (!parameters || pluginParamIndex < 0 || pluginParamIndex >= parameters->GetCount())
        return std::string();
    const char* name = parameters->GetItem(pluginParamIndex).GetInfo().GetName();
    std::string text = name ? name : "";
    // The search runs on after a match, so the last matching entry wins: with matches at 2 and 5,
    // slot ends as 5.
    int slot = -1;
    if (const CParamsMappingTable* table = GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
            if (table->GetEntries()[i].pluginPropIndex == m_PluginPropertyIndex &&
                table->GetEntries()[i].paramIndex == pluginParamIndex)
                slot = i;
    if (slot < 0)
        return text;
    // The slot comes from the table, whose length is independent of m_MappingParams, so it is
    // checked against both the control count and the vector size before it is used as an index.
    const DataModel::Objects::ICaptureParam* control =
        slot < GetMappingControlCount() && slot < static_cast<int>(m_MappingParams.size()) ? m_MappingParams[slot]
                                                                                           : nullptr;
    if (control)
    {
        const char* controlName = control->GetInfo().GetName();
        text += " (" + std::string(controlName ? controlName : "") + ")";
    }
    else
        text += " (Assign # " + std::to_string(slot) + ")";
    return text;
}

// Returns the sub-menu's index in the parent, or -1 with nothing added when there are no hosted
// parameters or the plug-in or mapping property is not set up.
int CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu& parent)
{
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    if (!parameters || !m_pPluginProperty || !m_pMappingProperty || m_PluginPropertyIndex == -1)
        return -1;
    const int count = parameters->GetCount();
    // A negative count is clamped first, since casting it to size_t would ask for an enormous
    // vector.
    std::vector<bool> assigned(static_cast<size_t>(count > 0 ? count : 0), false);
    bool anyAssigned = false;
    if (const CParamsMappingTable* table = GetMappingTable())
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
        {
            const CParamsMappingTable::PluginParamIndex& entry = table->GetEntries()[i];
            // The table also holds entries of other plug-in properties, which are skipped. The
            // range test keeps an entry with an index this plug-in does not have from writing
            // outside the vector.
            if (entry.pluginPropIndex == m_PluginPropertyIndex && entry.paramIndex >= 0 && entry.paramIndex < count)
                assigned[static_cast<size_t>(entry.paramIndex)] = anyAssigned = true;
        }

    GUI::CMenu* menu = new GUI::CMenu("Params Map");
    AddShellMenuItem(*menu, "Map All Params", new Core::TCommand<CLoadAudioPluginAction>(this, &CLoadAudioPluginAction::MapAllParams),
                     false);
    // Both the title and the check mark are taken from m_LearnMode while the menu is built, so a
    // menu shows the mode as it was at that moment.
    AddShellMenuItem(*menu, m_LearnMode ? "Learn Mode (On)" : "Learn Mode (Off)",
                     new Core::TCommand<CLoadAudioPluginAction>(this, &CLoadAudioPluginAction::ToggleLearnMode),
                     m_LearnMode);
    AddShellMenuItem(*menu, "Reset All Assignments",
                     new ShellIntItemCommand(this, &CLoadAudioPluginAction::MapParamCommand, -1), false);
    menu->AddSeparator();
    // Mapped and unmapped parameters get the same command and differ only in the check mark, so
    // telling them apart is left to MapParamCommand.
    for (int i = 0; i < count; ++i)
        AddShellMenuItem(*menu, GetParamMenuText(i),
                         new ShellIntItemCommand(this, &CLoadAudioPluginAction::MapParamCommand, i),
                         assigned[static_cast<size_t>(i)]);
    // With no parameters the sub-menu is still added, but disabled.
    return AddShellSubMenu(parent, menu, anyAssigned, count > 0);
}

// Builds one sub-menu per input port from the routes that end at this plug-in. Returns -1 and adds
// nothing when there are no input ports or no property index.
int CLoadAudioPluginAction::AddMIDIInputMenu(GUI::IMenu& parent)
{
    const int ports = static_cast<int>(m_Settings.midiInputPorts.size());
    if (ports == 0 || m_PluginPropertyIndex == -1)
        return -1;
    // Per port: connected, and the marked channels (0 = all channels).
    std::vector<bool> connected(static_cast<size_t>(ports), false);
    // Seventeen places let the MIDI channel number, 1 to 16, serve directly as the index beside
    // place 0.
    std::vector<std::vector<bool>> channels(static_cast<size_t>(ports), std::vector<bool>(17, false));
    // Only routes into this plug-in property count. The range test on the source index drops
    // routes from ports that are not in the settings list, which would otherwise index past both
    // vectors.
    if (const CMIDIRoutingTable* table = GetRoutingTable())
        for (const CMIDIRoutingTable::MIDIConnection& route : table->GetConnections())
            if (route.destinationType == 1 && route.destinationIndex == m_PluginPropertyIndex && route.sourceIndex >= 0 &&
                route.sourceIndex < ports)
            {
                // The port counts as connected even if the channel fails the next test; such a
                // route clears "None" without marking a channel.
                connected[static_cast<size_t>(route.sourceIndex)] = true;
                if (route.channel >= 0 && route.channel <= 16)
                    channels[static_cast<size_t>(route.sourceIndex)][static_cast<size_t>(route.channel)] = true;
            }
    // Starting all at true is sound because the early return guarantees at least one port. With
    // two ports and one connected, any is true and all is false, so neither "None" nor "All
    // Inputs" is checked.
    bool any = false, all = true;
    for (bool each : connected)
    {
        any = any || each;
        all = all && each;
    }

    GUI::CMenu* menu = new GUI::CMenu("MIDI Input");
    // The pair is port and channel: port -1 stands for all ports, channel 0 for all channels.
    AddShellMenuItem(*menu, "None", new ShellInputItemCommand(this, &CLoadAudioPluginAction::DisconnectMIDIInput, {-1, 0}),
                     !any);
    AddShellMenuItem(*menu, "All Inputs",
                     new ShellInputItemCommand(this, &CLoadAudioPluginAction::ConnectMIDIInput, {-1, 0}), all);
    menu->AddSeparator();
    for (int port = 0; port < ports; ++port)
    {
        const std::vector<bool>& marked = channels[static_cast<size_t>(port)];
        GUI::CMenu* portMenu = new GUI::CMenu(m_Settings.midiInputPorts[static_cast<size_t>(port)].GetString());
        AddShellMenuItem(*portMenu, "None",
                         new ShellInputItemCommand(this, &CLoadAudioPluginAction::DisconnectMIDIInput, {port, 0}),
                         !connected[static_cast<size_t>(port)]);
        // Checked only by a route on channel 0. A port routed on channel 3 alone has "Channel 3"
        // checked and both "None" and "All Channels" clear.
        AddShellMenuItem(*portMenu, "All Channels",
                         new ShellInputItemCommand(this, &CLoadAudioPluginAction::ConnectMIDIInput, {port, 0}),
                         marked[0]);
        portMenu->AddSeparator();
        for (int channel = 1; channel <= 16; ++channel)
        {
            char title[32];
            std::snprintf(title, sizeof title, "Channel %d", channel);
            // The present state picks the opposite command, so choosing the item toggles that
            // channel. Only the channel's own mark is read: under an all-channels route "Channel
            // 5" stays clear and its command connects.
            const bool on = marked[static_cast<size_t>(channel)];
            AddShellMenuItem(*portMenu, title,
                             new ShellInputItemCommand(this,
                                                       on ? &CLoadAudioPluginAction::DisconnectMIDIInput
                                                          : &CLoadAudioPluginAction::ConnectMIDIInput,
                                                       {port, channel}),
                             on);
        }
        AddShellSubMenu(*menu, portMenu, connected[static_cast<size_t>(port)], true);
    }
    return AddShellSubMenu(parent, menu, any, true);
}

// The counterpart of AddMIDIInputMenu with the plug-in as the source. Ports are direct items here,
// since outputs are not split by channel.
int CLoadAudioPluginAction::AddMIDIOutputMenu(GUI::IMenu& parent)
{
    const int ports = static_cast<int>(m_Settings.midiOutputPorts.size());
    if (ports == 0 || m_PluginPropertyIndex == -1)
        return -1;
    std::vector<bool> connected(static_cast<size_t>(ports), false);
    // The route's channel is not looked at, so a route on whatever channel marks its port as
    // connected.
    if (const CMIDIRoutingTable* table = GetRoutingTable())
        for (const CMIDIRoutingTable::MIDIConnection& route : table->GetConnections())
            if (route.sourceType == 1 && route.sourceIndex == m_PluginPropertyIndex && route.destinationIndex >= 0 &&
                route.destinationIndex < ports)
                connected[static_cast<size_t>(route.destinationIndex)] = true;
    // As for the inputs, there is at least one port here, so all cannot stay true for an empty
    // list.
    bool any = false, all = true;
    for (bool each : connected)
    {
        any = any || each;
        all = all && each;
    }

    GUI::CMenu* menu = new GUI::CMenu("MIDI Output");
    AddShellMenuItem(*menu, "None", new ShellIntItemCommand(this, &CLoadAudioPluginAction::DisconnectMIDIOutput, -1),
                     !any);
    AddShellMenuItem(*menu, "All Outputs",
                     new ShellIntItemCommand(this, &CLoadAudioPluginAction::ConnectMIDIOutput, -1), all);
    menu->AddSeparator();
    for (int port = 0; port < ports; ++port)
    {
        const bool on = connected[static_cast<size_t>(port)];
        // Each port item toggles: a connected port gets the disconnect command, a free one the
        // connect command, with the port index as its argument.
        AddShellMenuItem(*menu, m_Settings.midiOutputPorts[static_cast<size_t>(port)].GetString(),
                         new ShellIntItemCommand(this,
                                                 on ? &CLoadAudioPluginAction::DisconnectMIDIOutput
                                                    : &CLoadAudioPluginAction::ConnectMIDIOutput,
                                                 port),
                         on);
    }
    return AddShellSubMenu(parent, menu, any, true);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
