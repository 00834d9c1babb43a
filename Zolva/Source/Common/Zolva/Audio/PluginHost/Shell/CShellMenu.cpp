/*
 * Builds the shell's popup menu from the current state of the plug-in, its parameter mapping and
 * its MIDI routing, and shows it at the mouse. The menu is made anew for each showing: titles,
 * ticks, enabled states and even the command behind an item are settled while building and do not
 * follow later changes. Picking an item runs a method of the shell or of its parameter mapping
 * through an action the menu owns. Those actions keep plain pointers to their targets, so the
 * shell, the mapping and the listed presets must outlive the menu.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include <cstdio>
#include <vector>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Four shapes of menu command: a shell method without argument, a shell method taking a preset,
// and mapping methods taking an int or a port and channel pair. The argument is fixed when the
// item is built.
typedef DataModel::Objects::TActionWrapper<CLoadAudioPluginAction> ShellMenuAction;
typedef Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, Plugin::IPreset*>> ShellPresetCommand;
typedef Core::TArgCommandWrapper<Core::TArgCommand<CShellParamMapping, int>> ShellIntItemCommand;
typedef Core::TArgCommandWrapper<Core::TArgCommand<CShellParamMapping, CLoadAudioPluginAction::MIDIInSpec>>
    ShellInputItemCommand;

// Appends an entry running the shell's command (the menu owns its action); answers its index.
int AddShellCommandEntry(GUI::IMenu& menu, const char* title, ShellMenuAction::Method command,
                         CLoadAudioPluginAction& shell, bool enabled = true, bool checked = false)
{
    // Not deleted here: the true given to AddActionItem hands the action to the menu.
    ShellMenuAction* action = new ShellMenuAction(&shell, command);
    action->GetInfo().SetName(title);
    action->SetEnabled(enabled);
    const int index = menu.AddActionItem(*action, true, nullptr);
    menu.SetItemChecked(index, checked);
    return index;
}

// Appends an item running the command (both owned by the menu through the item's action).
int AddShellMenuItem(GUI::IMenu& menu, const std::string& title, Core::ICommand* command, bool checked)
{
    // The true makes the action own the command, so a caller can pass a fresh object from new and
    // forget it.
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(title.c_str());
    const int index = menu.AddActionItem(*action, true, nullptr);
    menu.SetItemChecked(index, checked);
    return index;
}

// Hangs a finished sub-menu under the parent and answers its index there. The sub-menu comes from
// new and is handed over with the true, so callers must not delete it.
int AddShellSubMenu(GUI::IMenu& parent, GUI::IMenu* menu, bool checked, bool enabled)
{
    const int index = parent.AddSubMenu(*menu, true);
    parent.SetItemChecked(index, checked);
    parent.SetItemEnabled(index, enabled);
    return index;
}

// Which ports of the shell route MIDI to the plug-in (input) or from it (output); for the input ports also the
// channels marked per port (index 0 = all channels).
std::vector<bool> FindConnectedPorts(const CMIDIRoutingTable* table, int plugin, int ports, bool input,
                                     std::vector<std::vector<bool>>* channels)
{
    // One flag per port of the shell; without a routing table all of them stay false and the menus
    // show nothing as connected.
    std::vector<bool> connected(static_cast<size_t>(ports), false);
    if (!table)
        return connected;
    for (const CMIDIRoutingTable::MIDIConnection& route : table->GetConnections())
    {
        // An end of type 1 whose index is the plug-in's property index is this plug-in. For input
        // the plug-in is the destination and the port is read from the source; for output it is
        // the other way round.
        const bool ours = input ? route.destinationType == 1 && route.destinationIndex == plugin
                                : route.sourceType == 1 && route.sourceIndex == plugin;
        const int port = input ? route.sourceIndex : route.destinationIndex;
        // A route may name a port beyond the shell's list; skipping it keeps the index inside the
        // vectors. With 2 ports, a route from port 2 is ignored.
        if (!ours || port < 0 || port >= ports)
            continue;
        connected[static_cast<size_t>(port)] = true;
        // The channel lists hold 17 flags, 0 to 16, so other numbers are not marked, though the
        // port still counts as connected. A route from port 1 on channel 5 sets connected[1] and
        // channels[1][5].
        if (channels && route.channel >= 0 && route.channel <= 16)
            (*channels)[static_cast<size_t>(port)][static_cast<size_t>(route.channel)] = true;
    }
    return connected;
}

// A ports sub-menu with its "None" and "all ports" items (checked when no port, and when every port, is connected)
// and a separator; the menu owns the commands. Tells whether any port is connected.
GUI::CMenu* NewPortsMenu(const char* title, Core::ICommand* none, const char* allTitle, Core::ICommand* all,
                         const std::vector<bool>& connected, bool& any)
{
    any = false;
    // Starts true and is cleared by the first unconnected port. With flags {true, false}, any is
    // true and every is false, so neither "None" nor the "all" item is ticked. An empty list would
    // leave it true, but both callers return earlier when there are no ports.
    bool every = true;
    for (bool each : connected)
    {
        any = any || each;
        every = every && each;
    }
    GUI::CMenu* menu = new GUI::CMenu(title);
    AddShellMenuItem(*menu, "None", none, !any);
    AddShellMenuItem(*menu, allTitle, all, every);
    menu->AddSeparator();
    return menu;
}

} // namespace

CShellMenu::CShellMenu(CLoadAudioPluginAction& shell) : m_Shell(shell)
{
}

void CShellMenu::Show()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pPluginProperty || !bound.pSampleRateParam)
        return;
    // A local object: the menu and the actions it owns last until Show returns.
    GUI::CPopupMenu menu;
    BuildMenu(menu);
    if (!bound.pRootWidget)
        return;
    // Read after the menu is built, so the popup opens where the mouse is at that moment.
    m_PopupPosition = GUI::GetMouseScreenPosition();
    menu.Show(*bound.pRootWidget, m_PopupPosition);
}

// Needs a loaded plug-in, since the handle is used without a check; BuildMenu calls it under that
// condition.
void CShellMenu::AddPresetsMenu(GUI::IMenu& menu)
{
    Containers::IVector<Plugin::IPreset>& presets = m_Shell.GetPluginHandle()->Get()->GetPresets();
    GUI::CMenu* presetsMenu = new GUI::CMenu("Presets");
    for (int i = 0; i < presets.GetCount(); ++i)
    {
        // The command below stores the address of this preset, not its position in the list.
        Plugin::IPreset& preset = presets.GetItem(i);
        DataModel::Objects::CAction* action = new DataModel::Objects::CAction(
            new ShellPresetCommand(&m_Shell, &CLoadAudioPluginAction::ApplyPreset, &preset), true);
        action->GetInfo().SetName(preset.GetName());
        presetsMenu->AddActionItem(*action, true, nullptr);
    }
    const int presetsIndex = menu.AddSubMenu(*presetsMenu, true);
    // A plug-in without presets still gets the entry, but greyed out.
    menu.SetItemEnabled(presetsIndex, presets.GetCount() > 0);
}

void CShellMenu::BuildMenu(GUI::IMenu& menu)
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pPluginProperty || !bound.pSampleRateParam)
        return;
    // Two separate states: a value can be held while its plug-in is missing. Then holds is true
    // and loaded is false, and the user gets the entries for information, relocation and removal
    // but not those that need a running plug-in.
    const bool holds = m_Shell.HoldsPluginValue();
    const bool loaded = m_Shell.IsPluginLoaded();
    CLoadAudioPluginAction& shell = m_Shell;
    CShellCommands& commands = m_Shell.GetCommands();

    // Remembers where "Bypass" was put so that its tick can be set at the end; -1 means there is
    // no such entry.
    int bypassIndex = -1;
    if (holds)
    {
        // The same command stands behind all three titles. For a missing plug-in ToggleEditor
        // reports which one could not be loaded, hence "More Info".
        const char* editorTitle =
            !loaded ? "More Info" : m_Shell.GetEditorControl().IsEditorShown() ? "Hide Editor" : "Show Editor";
        AddShellCommandEntry(menu, editorTitle, &CLoadAudioPluginAction::ToggleEditor, shell);
        const IAudioPluginPropertyValue* value = m_Shell.GetPluginValue();
        // Relocation works for VST 2 values alone, so the entry depends on the value answering to
        // that class id.
        if (!loaded && value && value->GetObject(CLoadAudioPluginAction::kVSTValueClassId))
            AddShellCommandEntry(menu, "Relocate...", &CLoadAudioPluginAction::Relocate, shell);
        bypassIndex = AddShellCommandEntry(menu, "Bypass", &CLoadAudioPluginAction::ToggleBypass, shell, loaded);
    }
    if (loaded)
    {
        AddPresetsMenu(menu);
        AddShellCommandEntry(menu, "Cut", &CLoadAudioPluginAction::Cut, shell);
        AddShellCommandEntry(menu, "Copy", &CLoadAudioPluginAction::Copy, shell);
        AddShellCommandEntry(menu, "Center Editor", &CLoadAudioPluginAction::CenterEditor, shell);
    }
    if (holds)
        menu.AddSeparator();
    AddShellCommandEntry(menu, "Load VST...", &CLoadAudioPluginAction::LoadVST, shell);
    AddShellCommandEntry(menu, "Load AU...", &CLoadAudioPluginAction::LoadAU, shell);
    // Asked once and used for both paste entries; the one with the map also needs its own check to
    // pass.
    const bool canPaste = commands.CanPastePlugin();
    AddShellCommandEntry(menu, "Paste", &CLoadAudioPluginAction::Paste, shell, canPaste);
    if (bound.pMappingProperty)
        AddShellCommandEntry(menu, "Paste with Map", &CLoadAudioPluginAction::PasteWithMap, shell,
                             canPaste && commands.CanPastePluginWithMap());
    if (holds)
        AddShellCommandEntry(menu, "No Plug-in", &CLoadAudioPluginAction::RemovePlugin, shell);
    menu.AddSeparator();
    if (loaded)
    {
        AddParamsMapMenu(menu);
        // Without a routing property there is nothing to connect, so both MIDI menus are left out.
        if (bound.pRoutingProperty)
        {
            AddMIDIInputMenu(menu);
            AddMIDIOutputMenu(menu);
        }
        if (commands.CanEditAudioIO())
            AddShellCommandEntry(menu, "Audio I/O...", &CLoadAudioPluginAction::EditAudioIO, shell);
        menu.AddSeparator();
        if (bound.pNameString && bound.pCustomNameString)
            AddShellCommandEntry(menu, "Rename...", &CLoadAudioPluginAction::Rename, shell);
    }
    AddShellCommandEntry(menu, "Track Undo", &CLoadAudioPluginAction::ToggleTrackUndo, shell, true,
                         m_Shell.GetUndoTracker().IsTrackUndo());
    // Items added since then come after "Bypass", so the stored index still points to it. Without
    // a processor the tick is cleared.
    if (bypassIndex >= 0)
    {
        Plugin::IAudioProcessor* processor = m_Shell.GetProcessor();
        menu.SetItemChecked(bypassIndex, processor && processor->IsBypassed());
    }
}

// Gives the parameter's name, followed by its assignment if it has one; an index outside the
// plug-in's parameters gives an empty text.
std::string CShellMenu::GetParamMenuText(int pluginParamIndex) const
{
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    if (!parameters || pluginParamIndex < 0 || pluginParamIndex >= parameters->GetCount())
        return std::string();
    const char* name = parameters->GetItem(pluginParamIndex).GetInfo().GetName();
    std::string text = name ? name : "";
    const int slot = m_Shell.GetMapping().FindSlot(pluginParamIndex);
    if (slot < 0)
        return text;
    const std::vector<DataModel::Objects::ICaptureParam*>& controls = m_Shell.GetBindings().mappingParams;
    const int controlCount = static_cast<int>(m_Shell.GetSettings().mappingParametersIds.size());
    // The slot must lie within both the configured ids and the bound parameters before it may
    // index the list. With 8 of each, slot 3 bound to a control named "Knob 4" turns "Cutoff" into
    // "Cutoff (Knob 4)", while slot 9 gives "Cutoff (Assign # 9)". A slot in range whose control
    // is null is shown by number as well.
    const DataModel::Objects::ICaptureParam* control =
        slot < controlCount && slot < static_cast<int>(controls.size()) ? controls[slot] : nullptr;
    if (control)
    {
        const char* controlName = control->GetInfo().GetName();
        text += " (" + std::string(controlName ? controlName : "") + ")";
    }
    else
        text += " (Assign # " + std::to_string(slot) + ")";
    return text;
}

// Answers the index of the new entry in the parent, or -1 when nothing was added because the
// parameters, a needed property or the plug-in's property index is missing.
int CShellMenu::AddParamsMapMenu(GUI::IMenu& parent)
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    Plugin::IAudioProcessor::Parameters* parameters = m_Shell.GetHostedParameters();
    if (!parameters || !bound.pPluginProperty || !bound.pMappingProperty || m_Shell.GetPluginPropertyIndex() == -1)
        return -1;
    CShellParamMapping& mapping = m_Shell.GetMapping();
    const int count = parameters->GetCount();
    const std::vector<bool> assigned = mapping.GetAssignedFlags(count);
    // Ticks the "Params Map" entry itself, so an assignment can be seen without opening the
    // sub-menu.
    bool anyAssigned = false;
    for (bool each : assigned)
        anyAssigned = anyAssigned || each;

    GUI::CMenu* menu = new GUI::CMenu("Params Map");
    AddShellMenuItem(*menu, "Map All Params",
                     new Core::TCommand<CShellParamMapping>(&mapping, &CShellParamMapping::MapAllParams), false);
    AddShellMenuItem(*menu, mapping.IsLearnMode() ? "Learn Mode (On)" : "Learn Mode (Off)",
                     new Core::TCommand<CShellParamMapping>(&mapping, &CShellParamMapping::ToggleLearnMode),
                     mapping.IsLearnMode());
    // The -1 stands for the whole set of parameters; the items further down pass their own index,
    // from 0, to the same method.
    AddShellMenuItem(*menu, "Reset All Assignments",
                     new ShellIntItemCommand(&mapping, &CShellParamMapping::MapParamCommand, -1), false);
    menu->AddSeparator();
    // Item i carries parameter i in its text, its command and its tick, so the three must keep
    // using the same index.
    for (int i = 0; i < count; ++i)
        AddShellMenuItem(*menu, GetParamMenuText(i),
                         new ShellIntItemCommand(&mapping, &CShellParamMapping::MapParamCommand, i),
                         assigned[static_cast<size_t>(i)]);
    return AddShellSubMenu(parent, menu, anyAssigned, count > 0);
}

int CShellMenu::AddMIDIInputMenu(GUI::IMenu& parent)
{
    const std::vector<Core::CCharString>& names = m_Shell.GetSettings().midiInputPorts;
    const int ports = static_cast<int>(names.size());
    const int plugin = m_Shell.GetPluginPropertyIndex();
    // Without ports or a property index no route could be matched to the plug-in, so no entry is
    // made and -1 is answered.
    if (ports == 0 || plugin == -1)
        return -1;
    CShellParamMapping& mapping = m_Shell.GetMapping();
    // Per port: connected, and the marked channels (0 = all channels).
    std::vector<std::vector<bool>> channels(static_cast<size_t>(ports), std::vector<bool>(17, false));
    const std::vector<bool> connected = FindConnectedPorts(mapping.GetRoutingTable(), plugin, ports, true, &channels);
    bool any = false;

    // The argument is a port and a channel: -1 addresses all ports and 0 all channels.
    // NewPortsMenu also fills any, which ticks the entry in the parent at the end.
    GUI::CMenu* menu = NewPortsMenu(
        "MIDI Input", new ShellInputItemCommand(&mapping, &CShellParamMapping::DisconnectMIDIInput, {-1, 0}),
        "All Inputs", new ShellInputItemCommand(&mapping, &CShellParamMapping::ConnectMIDIInput, {-1, 0}), connected,
        any);
    for (int port = 0; port < ports; ++port)
    {
        const std::vector<bool>& marked = channels[static_cast<size_t>(port)];
        GUI::CMenu* portMenu = new GUI::CMenu(names[static_cast<size_t>(port)].GetString());
        AddShellMenuItem(*portMenu, "None",
                         new ShellInputItemCommand(&mapping, &CShellParamMapping::DisconnectMIDIInput, {port, 0}),
                         !connected[static_cast<size_t>(port)]);
        // Ticked by a route stored with channel 0. Sixteen routes for the single channels do not
        // tick it, since flag 0 is set separately.
        AddShellMenuItem(*portMenu, "All Channels",
                         new ShellInputItemCommand(&mapping, &CShellParamMapping::ConnectMIDIInput, {port, 0}),
                         marked[0]);
        portMenu->AddSeparator();
        // Starts at 1 because flag 0 belongs to "All Channels" above.
        for (int channel = 1; channel <= 16; ++channel)
        {
            char title[32];
            std::snprintf(title, sizeof title, "Channel %d", channel);
            const bool on = marked[static_cast<size_t>(channel)];
            // The item works as a switch: a marked channel gets the disconnect command, an
            // unmarked one the connect command. With a route on channel 0 alone, "Channel 5" is
            // unticked and picking it connects channel 5.
            AddShellMenuItem(*portMenu, title,
                             new ShellInputItemCommand(&mapping,
                                                       on ? &CShellParamMapping::DisconnectMIDIInput
                                                          : &CShellParamMapping::ConnectMIDIInput,
                                                       {port, channel}),
                             on);
        }
        // The port's own entry is ticked as soon as one route uses it, whatever the channel.
        AddShellSubMenu(*menu, portMenu, connected[static_cast<size_t>(port)], true);
    }
    return AddShellSubMenu(parent, menu, any, true);
}

// Like the input menu but one level flatter: outputs are handled per port without channels, so a
// port is a plain item and not a sub-menu.
int CShellMenu::AddMIDIOutputMenu(GUI::IMenu& parent)
{
    const std::vector<Core::CCharString>& names = m_Shell.GetSettings().midiOutputPorts;
    const int ports = static_cast<int>(names.size());
    const int plugin = m_Shell.GetPluginPropertyIndex();
    if (ports == 0 || plugin == -1)
        return -1;
    CShellParamMapping& mapping = m_Shell.GetMapping();
    // Passing false looks for routes that start at the plug-in, and the null says that no channel
    // marks are wanted.
    const std::vector<bool> connected = FindConnectedPorts(mapping.GetRoutingTable(), plugin, ports, false, nullptr);
    bool any = false;

    // Here the argument is just a port number, with -1 for all of them.
    GUI::CMenu* menu = NewPortsMenu(
        "MIDI Output", new ShellIntItemCommand(&mapping, &CShellParamMapping::DisconnectMIDIOutput, -1),
        "All Outputs", new ShellIntItemCommand(&mapping, &CShellParamMapping::ConnectMIDIOutput, -1), connected, any);
    for (int port = 0; port < ports; ++port)
    {
        const bool on = connected[static_cast<size_t>(port)];
        // Picking a connected port disconnects it and picking an unconnected one connects it; tick
        // and command come from the same flag, so they cannot disagree.
        AddShellMenuItem(*menu, names[static_cast<size_t>(port)].GetString(),
                         new ShellIntItemCommand(&mapping,
                                                 on ? &CShellParamMapping::DisconnectMIDIOutput
                                                    : &CShellParamMapping::ConnectMIDIOutput,
                                                 port),
                         on);
    }
    return AddShellSubMenu(parent, menu, any, true);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
