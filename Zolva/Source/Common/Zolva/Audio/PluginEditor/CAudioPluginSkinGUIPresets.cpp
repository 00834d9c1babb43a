// The presets menu and the preset actions of the editor: loading, saving, stepping through, copying and pasting
// presets and the user default, all through the instance's presets manager.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/IPackageInfo.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/Plugin/IPresetsManager.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include <cstdio>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Builds the presets menu and carries out the preset commands chosen from it. FillPresetsMenu
// walks the folder trees through AddPresetFolderMenu and AddPresetItems, which call each other,
// and binds each preset to a command that calls SelectPreset. Loading, saving and stepping go
// through the presets manager and then update two pieces of editor state, the changed flag and the
// undo snapshot. Copy and paste instead serialize the plugin state itself, under a scope string
// that both sides must build alike. Services are fetched from the connections on each call, and a
// missing one turns the call into a no-op.
typedef Core::TArgCommand<CAudioPluginSkinGUI, IPreset*> PresetSelectCommand;
typedef Core::TArgCommand<CAudioPluginSkinGUI, int> ProgramChannelCommand;

const char kPresetsFilter[] = "Presets Files (*.preset)";
const char kPresetsPattern[] = "*.preset";
const char kPresetsExtension[] = "preset";
const char kPresetLoadFailedText[] = "Could not load preset file. Invalid preset file.";
const char kPresetLoadFailedTitle[] = "Load Preset Error";
const char kPresetSaveFailedText[] = "Could not save preset file.";
const char kPresetSaveFailedTitle[] = "Save Preset Error";
const char kPresetCopyFailedText[] = "Failed to copy preset to clipboard.";
const char kPresetCopyFailedTitle[] = "Copy Preset Error";
const char kPresetPasteFailedText[] = "Could not paste preset from clipboard.";
const char kPresetPasteFailedTitle[] = "Paste Preset Error";
// The last program a bank numbers; later items of the bank get no number.
const int kLastNumberedProgram = 127;
// Channel values run from -1 (disabled) through 0 (all channels) to 16, which gives 18 menu items.
// An item's position is its channel minus this first value, so the loop that adds the items must
// start here and skip none.
const int kFirstProgramChannel = -1;
const int kLastProgramChannel = 16;

// A preset file dialog's title, filter and first file: the current preset's file, else the named file in the user
// presets folder (none without a data path).
void PreparePresetFileDialog(GUI::Dialogs::CFileDialog& dialog, const char* title,
                             const IAudioPluginDataPath* dataPath, const Core::CCharString& currentPresetFile,
                             const char* fileName)
{
    dialog.SetTitle(title);
    if (dataPath)
    {
        // The current preset's file wins, so the dialog opens where the user last worked. The
        // folder and name are joined only when no preset file is current.
        System::CFilePath initial(currentPresetFile.GetString());
        if (initial.IsEmpty())
        {
            initial = dataPath->GetUserPresetsFolder();
            initial.AppendComponent(fileName);
        }
        dialog.SetInitialFile(initial.GetString());
    }
    dialog.SetFilter(kPresetsFilter, kPresetsPattern);
}

// A menu item that runs the command, named by the label; owned by the menu.
void AddCommandItem(GUI::IMenu& menu, Core::ICommand* command, const char* label)
{
    // The action is made for this one item and is not deleted here, because the true passed to
    // AddActionItem hands it to the menu.
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(label);
    menu.AddActionItem(*action, true, nullptr);
}

} // namespace

// The menu is a local that is refilled on each call, so it shows the presets and the program
// change channel as they are now. It pops up over the skin window when there is one, else over the
// isolation widget; with neither created, nothing is shown.
void CAudioPluginSkinGUI::ShowPresetsMenu()
{
    GUI::CPopupMenu menu;
    FillPresetsMenu(menu);
    if (m_SkinWindow.IsCreated())
        menu.Show(m_SkinWindow, GUI::GetMouseScreenPosition());
    else if (m_IsolationWidget.IsCreated())
        menu.Show(m_IsolationWidget, GUI::GetMouseScreenPosition());
}

// Fills the menu in a fixed order: factory presets, user presets, the MIDI channel submenu, then
// the file, clipboard and default actions. Without a presets manager the menu stays as it was
// passed in.
void CAudioPluginSkinGUI::FillPresetsMenu(GUI::IMenu& menu)
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    // Presets carry bank and program numbers only while program changes are received, that is for
    // channel 0 (all) or 1 to 16. Missing settings count as disabled.
    const bool programChange = settings && settings->GetProgramChangeChannel() >= 0;
    // Bank -1 means "no numbers" in both helper methods, so this single value switches the
    // prefixes off for the whole tree.
    const int firstBank = programChange ? 0 : -1;

    Containers::IVector<IPreset>& builtIn = presets->GetLegacyPresets();
    if (builtIn.GetCount() == 0 && presets->GetPresetFiles().GetCount() == 0)
        menu.SetItemEnabled(menu.AddItem("(None)", nullptr), false);
    // The factory presets form one submenu that is bank 0 as a whole. User banks start at 1 even
    // when there are no factory presets, so their numbers do not depend on this branch.
    if (builtIn.GetCount() > 0)
        AddPresetFolderMenu(menu, presets->GetFactoryPresets(), builtIn, firstBank, 0);
    // The rescan must come before the user folders and the file list are fetched below, because
    // the folders hold indexes into that list and both have to come from the same scan.
    presets->RescanPresets();
    // With topLevel set, each user subfolder becomes a bank of its own and the loose files follow
    // in the next one. Two subfolders give banks 1 and 2, and the files beside them get bank 3,
    // starting at program 0.
    AddPresetItems(menu, presets->GetUserPresets(), presets->GetPresetFiles(), programChange ? firstBank + 1 : -1, 0,
                   true);
    menu.AddSeparator();

    if (settings)
    {
        GUI::CMenu* channels = new GUI::CMenu("MIDI Program Change");
        for (int channel = kFirstProgramChannel; channel <= kLastProgramChannel; ++channel)
        {
            Core::CCharString label;
            if (channel == -1)
                label = "Disabled";
            else if (channel == 0)
                label = "All Channels";
            else
            {
                char text[32];
                std::snprintf(text, sizeof text, "Channel %d", channel);
                label = text;
            }
            // The command stores the channel with the editor pointer, so one method serves all 18
            // items.
            AddCommandItem(*channels,
                           new Core::TArgCommandWrapper<ProgramChannelCommand>(
                               this, &CAudioPluginSkinGUI::SetProgramChangeChannel, channel),
                           label.GetString());
        }
        // Turns the channel into an item position: channel 5 is item 5 - (-1) = 6, after
        // "Disabled" and "All Channels". A stored value outside the range checks no item rather
        // than addressing one that does not exist.
        const int current = settings->GetProgramChangeChannel();
        if (current >= kFirstProgramChannel && current <= kLastProgramChannel)
            channels->SetItemChecked(current - kFirstProgramChannel, true);
        menu.AddSubMenu(*channels, true);
        menu.AddSeparator();
    }

    if (m_Connections.GetPluginState())
    {
        // These actions are members of the editor and are used again by later menus, so false is
        // passed and the menu must not own them. AddCommandItem passes true for its one-off
        // actions.
        menu.AddActionItem(m_LoadPresetAction, false, nullptr);
        menu.AddActionItem(m_SaveAction, false, nullptr);
        menu.AddActionItem(m_SaveAsAction, false, nullptr);
        menu.AddSeparator();
        menu.AddActionItem(m_CopyAction, false, nullptr);
        menu.AddActionItem(m_PasteAction, false, nullptr);
        menu.AddSeparator();
        menu.AddActionItem(m_SaveAsUserDefaultAction, false, nullptr);
        menu.AddActionItem(m_ClearUserDefaultAction, false, nullptr);
    }
}

// Adds one folder as a submenu and returns how far the caller must move its program number on. An
// empty folder returns 0, so it uses up no numbers.
int CAudioPluginSkinGUI::AddPresetFolderMenu(GUI::IMenu& parent, Containers::IFolder<int>& folder,
                                             Containers::IVector<IPreset>& presets, int bank, int program)
{
    Core::CCharString title;
    if (bank != -1)
    {
        char prefix[32];
        // The precision pads with zeros to three digits, so bank 2 reads "002 - " before the
        // folder name.
        std::snprintf(prefix, sizeof prefix, "%.3d - ", bank);
        title = prefix;
    }
    title.Append(folder.GetName());
    GUI::CMenu* subMenu = new GUI::CMenu(title.GetString());
    parent.AddSubMenu(*subMenu, true);
    if (folder.GetSubFolders().GetCount() == 0 && folder.GetItems().GetCount() == 0)
    {
        // A folder without subfolders and items still gets its submenu, with one disabled entry,
        // so the user can see that it exists and is empty.
        subMenu->SetItemEnabled(subMenu->AddItem("(None)", nullptr), false);
        return 0;
    }
    return AddPresetItems(*subMenu, folder, presets, bank, program, false);
}

// Lists the subfolders first and the folder's own presets after them, with the program number
// carried through in that order. Both bank and program are passed by value, so the caller's
// numbers change only through the return value.
int CAudioPluginSkinGUI::AddPresetItems(GUI::IMenu& menu, Containers::IFolder<int>& folder,
                                        Containers::IVector<IPreset>& presets, int bank, int program, bool topLevel)
{
    Containers::IVector<Containers::IFolder<int>>& subFolders = folder.GetSubFolders();
    for (int i = 0; i < subFolders.GetCount(); ++i)
    {
        Containers::IFolder<int>& subFolder = subFolders.GetItem(i);
        if (topLevel && bank != -1)
        {
            // The returned count is dropped on purpose: the next subfolder is a new bank and
            // begins again at program 0.
            AddPresetFolderMenu(menu, subFolder, presets, bank, 0);
            ++bank;
            program = 0;
        }
        else
        {
            // Inside a bank the numbers run on from folder to folder. In bank 0, two plain
            // subfolders with 3 and 2 presets take programs 0 to 2 and 3 to 4, and the folder's
            // own presets start at 5.
            program += AddPresetFolderMenu(menu, subFolder, presets, bank, program);
        }
    }

    int added = 0;
    Containers::IVector<int>& items = folder.GetItems();
    for (int i = 0; i < items.GetCount(); ++i)
    {
        // Folders hold indexes into the presets list, not presets. An index outside the list is
        // skipped before numbering, so it leaves no gap in the programs.
        const int index = items.GetItem(i);
        if (index < 0 || index >= presets.GetCount())
            continue;
        IPreset& preset = presets.GetItem(index);
        Core::CCharString label;
        // Bank 1, program 5 gives "001/005 - " before the name. A preset at program 128 or above
        // is still listed and can be chosen, but without a prefix, because a MIDI program change
        // only reaches 0 to 127.
        if (bank != -1 && program <= kLastNumberedProgram)
        {
            char prefix[32];
            std::snprintf(prefix, sizeof prefix, "%.3d/%.3d - ", bank, program);
            label = prefix;
        }
        label.Append(preset.GetName());
        // The command is given the address of the preset in the list, so an item may be used only
        // while that list still holds the preset. A menu must therefore not be kept across a
        // rescan.
        AddCommandItem(menu,
                       new Core::TArgCommandWrapper<PresetSelectCommand>(this, &CAudioPluginSkinGUI::SelectPreset,
                                                                          &preset, 0),
                       label.GetString());
        if (bank != -1)
            ++program;
        ++added;
    }
    return added;
}

// Target of the preset menu items. The flag is cleared after Apply, so that a change marked while
// the preset's values are being set does not leave a freshly chosen preset shown as edited.
void CAudioPluginSkinGUI::SelectPreset(IPreset* preset)
{
    if (!preset || !m_Connections.GetPresetsManager())
        return;
    preset->Apply();
    SetChangedSincePresetLoaded(false);
    RequestUndoSnapshot();
}

void CAudioPluginSkinGUI::LoadPresetDialog()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    PreparePresetFileDialog(dialog, "Load Preset", m_Connections.GetDataPath(), m_CurrentPresetFilePath,
                            "Preset File");
    char* path = nullptr;
    // On success the dialog hands back a path that this method must free with delete[]. Cancelling
    // returns before the preset, the flag or the undo history is touched.
    if (!dialog.Show(nullptr, path))
        return;
    // The changed flag is cleared only by a preset that loaded.
    if (presets->LoadPresetFile(path))
        SetChangedSincePresetLoaded(false);
    else
        GUI::ShowErrorMessageBox(GetMessageParent(), kPresetLoadFailedText, kPresetLoadFailedTitle);
    delete[] path;
    // The snapshot is requested whether or not the file loaded; only a cancelled dialog skips it.
    RequestUndoSnapshot();
}

// Writes back to the current preset's file without asking. With no current file it does nothing,
// and the user has to go through SavePresetAsDialog to give the preset one.
void CAudioPluginSkinGUI::SaveCurrentPreset()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets || m_CurrentPresetFilePath.IsEmpty())
        return;
    // The path is copied: a successful save refreshes the current preset's path.
    const Core::CCharString path = m_CurrentPresetFilePath;
    if (presets->SavePresetFile(path.GetString()))
        SetChangedSincePresetLoaded(false);
    else
        GUI::ShowErrorMessageBox(GetMessageParent(), kPresetSaveFailedText, kPresetSaveFailedTitle);
}

void CAudioPluginSkinGUI::SavePresetAsDialog()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    // Proposes the current file or, for a preset that has none, the preset's name in the user
    // presets folder.
    PreparePresetFileDialog(dialog, "Save Preset As", m_Connections.GetDataPath(), m_CurrentPresetFilePath,
                            m_CurrentPresetName.GetString());
    dialog.SetDefaultExtension(kPresetsExtension);
    char* path = nullptr;
    if (!dialog.Show(nullptr, path))
        return;
    // A failed save keeps the changed flag, so the edits still count as unsaved. The path is
    // needed until this call is done and is freed below on both outcomes.
    if (presets->SavePresetFile(path))
        SetChangedSincePresetLoaded(false);
    else
        GUI::ShowErrorMessageBox(GetMessageParent(), kPresetSaveFailedText, kPresetSaveFailedTitle);
    delete[] path;
    RequestUndoSnapshot();
}

void CAudioPluginSkinGUI::SaveAsUserDefault()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    // As with the file saves, only success clears the changed flag.
    if (presets->SaveAsUserDefault())
        SetChangedSincePresetLoaded(false);
    RequestUndoSnapshot();
}

void CAudioPluginSkinGUI::ClearUserDefault()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
        presets->ClearUserDefault();
}

// Which preset comes next is left to the presets manager. The flag is cleared after the step for
// the same reason as in SelectPreset.
void CAudioPluginSkinGUI::NextPreset()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    presets->SelectNextPreset();
    SetChangedSincePresetLoaded(false);
    RequestUndoSnapshot();
}

void CAudioPluginSkinGUI::PreviousPreset()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    presets->SelectPreviousPreset();
    SetChangedSincePresetLoaded(false);
    RequestUndoSnapshot();
}

// Builds the key under which presets lie on the clipboard, for example
// "Preset_Maker_Package_Edition". The package names are preferred; the manufacturer and short name
// serve only when there is no package info, and with neither the scope is just "Preset_".
// CopyPreset, PastePreset and CanPastePreset all use it, so a change to its form also cuts off
// presets copied before the change.
void CAudioPluginSkinGUI::MakeClipboardScope(Core::CCharString& scope) const
{
    scope = "Preset_";
    if (const IPackageInfo* package = m_Connections.GetPackageInfo())
    {
        scope.Append(package->GetMakerName());
        scope.Append("_");
        scope.Append(package->GetPackageName());
        scope.Append("_");
        scope.Append(package->GetEditionName());
    }
    else if (const DSP::IConstFilterProductInfo* product = m_Connections.GetProductInfo())
    {
        scope.Append(product->GetManufacturer());
        scope.Append("_");
        scope.Append(product->GetShortName());
    }
}

void CAudioPluginSkinGUI::CopyPreset()
{
    Serialization::ISerializable* state = m_Connections.GetPluginState();
    if (!state)
        return;
    Core::CCharString scope;
    MakeClipboardScope(scope);
    Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    // The clipboard is emptied before the copy, so a failed copy does not leave older content to
    // be pasted in its place.
    clipboard.Clear();
    // Narrows the state to its writing interface, which is the one Copy takes; PastePreset does
    // the same with the reading interface.
    const Serialization::ISerialize& object = *state;
    if (!clipboard.Copy(object, nullptr, scope.GetString()))
        GUI::ShowErrorMessageBox(GetMessageParent(), kPresetCopyFailedText, kPresetCopyFailedTitle);
}

void CAudioPluginSkinGUI::PastePreset()
{
    Serialization::ISerializable* state = m_Connections.GetPluginState();
    if (!state)
        return;
    Core::CCharString scope;
    MakeClipboardScope(scope);
    Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    Serialization::IDeSerialize& object = *state;
    if (!clipboard.Paste(object, nullptr, scope.GetString()))
        GUI::ShowErrorMessageBox(GetMessageParent(), kPresetPasteFailedText, kPresetPasteFailedTitle);
    // Requested after the paste, so that the snapshot holds the pasted state.
    RequestUndoSnapshot();
}

// Answers without changing the state, using the same scope as PastePreset. Without a plugin state
// there is nothing to paste into, so the answer is false whatever the clipboard holds.
bool CAudioPluginSkinGUI::CanPastePreset() const
{
    if (!m_Connections.GetPluginState())
        return false;
    Core::CCharString scope;
    MakeClipboardScope(scope);
    Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    return clipboard.CanPaste(nullptr, scope.GetString());
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    IMIDIController* midi = m_Connections.GetMIDIController();
    Core::TIValue<bool>* useGlobalInput = m_Connections.GetUseGlobalInputCCSettings();
    Core::TIValue<bool>* useGlobalOutput = m_Connections.GetUseGlobalOutputCCSettings();
    // All four services are checked before the first write, so the mappings and their flags are
    // reset together or not at all.
    if (!settings || !midi || !useGlobalInput || !useGlobalOutput)
        return;
    // The settings write the global mapping into the object passed in, so these two calls
    // overwrite the preset's own input and output mappings in the controller.
    settings->GetInputCCSettings(midi->GetInputCCSettings());
    settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    useGlobalInput->SetValue(true);
    useGlobalOutput->SetValue(true);
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    // No state is saved while the history is restoring one, since that would record the restore
    // itself as a new step.
    if (history && !history->IsRestoring())
        history->SaveState();
}

// Takes the values of the channel menu, -1 to 16, and does not check them. The choice is saved at
// once, and the preset numbers follow it the next time the menu is filled.
void CAudioPluginSkinGUI::SetProgramChangeChannel(int channel)
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (!settings)
        return;
    settings->SetProgramChangeChannel(channel);
    settings->Save();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
