/*
 * Builds the editor's presets menu and carries out its commands: choosing, loading, saving,
 * copying and pasting presets, the user default and the MIDI program change channel. A command
 * fetches what it needs from the editor's connections when it runs, and does nothing without a
 * service it requires. Choosing, stepping and saving end in FinishPresetStep, which handles the
 * changed flag, the error box and the undo snapshot. Connect ties the manager's preset-changed
 * event to UpdatePresetInfo, which refreshes the cached file path and name; the path decides
 * whether Save is enabled, and both feed the file dialogs.
 */
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"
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
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include <cstdio>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Commands that carry one argument, so that each menu item holds its own preset or channel and one
// method serves them all.
typedef Core::TArgCommand<CEditorPresets, IPreset*> PresetSelectCommand;
typedef Core::TArgCommand<CEditorPresets, int> ProgramChannelCommand;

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
// The range of the stored channel setting: -1 is disabled, 0 is all channels, 1 to 16 are single
// MIDI channels. The menu loop and the check mark both count from the first value, so the two must
// stay in step.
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
        System::CFilePath initial(currentPresetFile.GetString());
        if (initial.IsEmpty())
        {
            // The name is appended without an extension. It is the current preset's name for "Save
            // As" and a fixed placeholder for loading.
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
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(label);
    menu.AddActionItem(*action, true, nullptr);
}

} // namespace

// The editor's isolation widget and connections must already be usable here, as the initializers
// and UpdateSaveActions reach through them. The load, next and previous actions get the widget's
// thread invoker, while the others are bound directly. Paste is also given CanPastePreset as its
// condition.
CEditorPresets::CEditorPresets(CAudioPluginSkinGUI& editor)
    : m_Editor(editor),
      m_LoadPresetAction(&editor.GetIsolationWidget().GetThreadInvoker(), this, &CEditorPresets::LoadPresetDialog),
      m_NextPresetAction(&editor.GetIsolationWidget().GetThreadInvoker(), this, &CEditorPresets::NextPreset),
      m_PreviousPresetAction(&editor.GetIsolationWidget().GetThreadInvoker(), this, &CEditorPresets::PreviousPreset),
      m_SaveAction(this, &CEditorPresets::SaveCurrentPreset), m_SaveAsAction(this, &CEditorPresets::SavePresetAsDialog),
      m_SaveAsUserDefaultAction(this, &CEditorPresets::SaveAsUserDefault),
      m_ClearUserDefaultAction(this, &CEditorPresets::ClearUserDefault),
      m_ResetPresetMIDISettingsAction(this, &CEditorPresets::ResetPresetMIDISettings),
      m_CopyAction(this, &CEditorPresets::CopyPreset),
      m_PasteAction(this, &CEditorPresets::PastePreset, &CEditorPresets::CanPastePreset),
      m_PresetChangeAdapter(&editor.GetIsolationWidget().GetTimerProvider(),
                            new Core::TCommand<CEditorPresets>(this, &CEditorPresets::UpdatePresetInfo), 1)
{
    m_LoadPresetAction.GetInfo().SetName("Load...");
    m_NextPresetAction.GetInfo().SetName("Next Preset");
    m_PreviousPresetAction.GetInfo().SetName("Previous Preset");
    m_SaveAction.GetInfo().SetName("Save");
    m_SaveAsAction.GetInfo().SetName("Save As...");
    m_SaveAsUserDefaultAction.GetInfo().SetName("Save As User Default");
    m_ClearUserDefaultAction.GetInfo().SetName("Clear User Default");
    m_CopyAction.GetInfo().SetName("Copy");
    m_PasteAction.GetInfo().SetName("Paste");
    // No preset path is known yet, so Save starts disabled whatever the host allows.
    UpdateSaveActions();
}

CEditorPresets::~CEditorPresets() = default;

// Registers for preset changes, then reads the current preset at once, since a preset chosen
// before this call raises no new event.
void CEditorPresets::Connect()
{
    if (IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager())
    {
        presets->GetPresetChangedEvent().AddListener(&m_PresetChangeAdapter);
        UpdatePresetInfo();
    }
    // Also needed without a presets manager: the host's saveState setting alone decides on "Save
    // As" and the user default.
    UpdateSaveActions();
}

// The listener is taken off the manager that the connections return now, so call this while they
// still give the one used in Connect.
void CEditorPresets::Disconnect()
{
    if (IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager())
        presets->GetPresetChangedEvent().RemoveListener(&m_PresetChangeAdapter);
}

void CEditorPresets::ShowPresetsMenu()
{
    GUI::CPopupMenu menu;
    FillPresetsMenu(menu);
    m_Editor.PopUpMenu(menu);
}

void CEditorPresets::FillPresetsMenu(GUI::IMenu& menu)
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    // Channel 0 (all channels) counts as enabled, so only a negative setting turns numbering off.
    // Bank -1 then means "no numbers" all the way down through the menu helpers.
    const bool programChange = settings && settings->GetProgramChangeChannel() >= 0;
    const int firstBank = programChange ? 0 : -1;

    Containers::IVector<IPreset>& builtIn = presets->GetLegacyPresets();
    if (builtIn.GetCount() == 0 && presets->GetPresetFiles().GetCount() == 0)
        menu.SetItemEnabled(menu.AddItem("(None)", nullptr), false);
    if (builtIn.GetCount() > 0)
        AddPresetFolderMenu(menu, presets->GetFactoryPresets(), builtIn, firstBank, 0);
    // The rescan has to come before the user items are made, because they are built from the user
    // folder tree and each keeps a pointer to its preset.
    presets->RescanPresets();
    // Factory presets take bank 0, so user banks start at 1, even when there are no factory
    // presets and their sub-menu is left out.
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
            AddCommandItem(*channels,
                           new Core::TArgCommandWrapper<ProgramChannelCommand>(
                               this, &CEditorPresets::SetProgramChangeChannel, channel),
                           label.GetString());
        }
        const int current = settings->GetProgramChangeChannel();
        // Item positions start at 0 and channels at -1, so channel 10 is item 11. A stored value
        // outside the range leaves every item unchecked instead of addressing an item that does
        // not exist.
        if (current >= kFirstProgramChannel && current <= kLastProgramChannel)
            channels->SetItemChecked(current - kFirstProgramChannel, true);
        menu.AddSubMenu(*channels, true);
        menu.AddSeparator();
    }

    // The items below act on the plug-in's state, so they are left out as a group when there is
    // none.
    if (m_Editor.GetConnections().GetPluginState())
    {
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

// Adds one folder as a sub-menu, with the bank in its title when numbering is on: bank 2 gives
// "002 - " before the folder's name. A folder with neither sub-folders nor items shows a disabled
// "(None)" and returns 0, so it uses up no program numbers.
int CEditorPresets::AddPresetFolderMenu(GUI::IMenu& parent, Containers::IFolder<int>& folder,
                                             Containers::IVector<IPreset>& presets, int bank, int program)
{
    Core::CCharString title;
    if (bank != -1)
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%.3d - ", bank);
        title = prefix;
    }
    title.Append(folder.GetName());
    GUI::CMenu* subMenu = new GUI::CMenu(title.GetString());
    parent.AddSubMenu(*subMenu, true);
    if (folder.GetSubFolders().GetCount() == 0 && folder.GetItems().GetCount() == 0)
    {
        subMenu->SetItemEnabled(subMenu->AddItem("(None)", nullptr), false);
        return 0;
    }
    return AddPresetItems(*subMenu, folder, presets, bank, program, false);
}

// Adds the sub-folders first and the folder's own items after them. The folder tree holds indexes
// into the presets list, not presets, so both arguments must come from the same source.
int CEditorPresets::AddPresetItems(GUI::IMenu& menu, Containers::IFolder<int>& folder,
                                        Containers::IVector<IPreset>& presets, int bank, int program, bool topLevel)
{
    Containers::IVector<Containers::IFolder<int>>& subFolders = folder.GetSubFolders();
    for (int i = 0; i < subFolders.GetCount(); ++i)
    {
        Containers::IFolder<int>& subFolder = subFolders.GetItem(i);
        // At the top level with numbering on, each sub-folder is a bank of its own and its
        // programs restart at 0. With two user folders starting from bank 1, they become banks 1
        // and 2, and the loose presets after them become bank 3 from program 0.
        if (topLevel && bank != -1)
        {
            AddPresetFolderMenu(menu, subFolder, presets, bank, 0);
            ++bank;
            program = 0;
        }
        else
        {
            program += AddPresetFolderMenu(menu, subFolder, presets, bank, program);
        }
    }

    int added = 0;
    Containers::IVector<int>& items = folder.GetItems();
    for (int i = 0; i < items.GetCount(); ++i)
    {
        const int index = items.GetItem(i);
        // An index that does not fit the list is skipped before the counters move, so it leaves no
        // gap in the program numbers.
        if (index < 0 || index >= presets.GetCount())
            continue;
        IPreset& preset = presets.GetItem(index);
        Core::CCharString label;
        if (bank != -1 && program <= kLastNumberedProgram)
        {
            char prefix[32];
            // Bank 1 and program 5 give "001/005 - " before the preset's name.
            std::snprintf(prefix, sizeof prefix, "%.3d/%.3d - ", bank, program);
            label = prefix;
        }
        label.Append(preset.GetName());
        // The command keeps the preset's address, so the preset must stay alive until the menu is
        // gone.
        AddCommandItem(menu,
                       new Core::TArgCommandWrapper<PresetSelectCommand>(this, &CEditorPresets::SelectPreset,
                                                                          &preset, 0),
                       label.GetString());
        if (bank != -1)
            ++program;
        ++added;
    }
    return added;
}

// Shared path of the load and "Save As" dialogs. Cancelling returns before FinishPresetStep, so it
// changes no flag, shows no error and requests no snapshot.
void CEditorPresets::RunPresetFileStep(GUI::Dialogs::CFileDialog& dialog, const char* title, const char* fileName,
                                       bool save)
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    PreparePresetFileDialog(dialog, title, m_Editor.GetConnections().GetDataPath(), m_CurrentPresetFilePath, fileName);
    char* path = nullptr;
    if (!dialog.Show(nullptr, path))
        return;
    // The changed flag is cleared only by a preset that loaded or saved.
    const bool done = save ? presets->SavePresetFile(path) : presets->LoadPresetFile(path);
    // The dialog hands over the path as an array that this method must free; it is used up by the
    // load or save above.
    delete[] path;
    FinishPresetStep(done, save ? kPresetSaveFailedText : kPresetLoadFailedText,
                     save ? kPresetSaveFailedTitle : kPresetLoadFailedTitle, true);
}

// Common end of a preset operation. A failure with a null text stays silent, and the snapshot is
// requested on failure too, since it depends only on the flag passed in.
void CEditorPresets::FinishPresetStep(bool succeeded, const char* failedText, const char* failedTitle, bool snapshot)
{
    if (succeeded)
        m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(false);
    else if (failedText)
        GUI::ShowErrorMessageBox(m_Editor.GetMessageParent(), failedText, failedTitle);
    if (snapshot)
        m_Editor.GetChangeTracker().RequestUndoSnapshot();
}

// Applies the preset directly, but still does nothing when the connections have no presets
// manager.
void CEditorPresets::SelectPreset(IPreset* preset)
{
    if (!preset || !m_Editor.GetConnections().GetPresetsManager())
        return;
    preset->Apply();
    FinishPresetStep(true, nullptr, nullptr, true);
}

void CEditorPresets::LoadPresetDialog()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    RunPresetFileStep(dialog, "Load Preset", "Preset File", false);
}

// Writes to the known file without a dialog. The path is empty for factory presets and unsaved
// ones, so the check keeps a direct call from saving to no file. This is the one save that
// requests no undo snapshot.
void CEditorPresets::SaveCurrentPreset()
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets || m_CurrentPresetFilePath.IsEmpty())
        return;
    // The path is copied: a successful save refreshes the current preset's path.
    const Core::CCharString path = m_CurrentPresetFilePath;
    FinishPresetStep(presets->SavePresetFile(path.GetString()), kPresetSaveFailedText, kPresetSaveFailedTitle, false);
}

void CEditorPresets::SavePresetAsDialog()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    // Must be set before RunPresetFileStep, which shows the dialog.
    dialog.SetDefaultExtension(kPresetsExtension);
    RunPresetFileStep(dialog, "Save Preset As", m_CurrentPresetName.GetString(), true);
}

void CEditorPresets::SaveAsUserDefault()
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    // A failure is not reported to the user, and success clears the changed flag just as saving to
    // a file does.
    FinishPresetStep(presets->SaveAsUserDefault(), nullptr, nullptr, true);
}

void CEditorPresets::ClearUserDefault()
{
    if (IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager())
        presets->ClearUserDefault();
}

void CEditorPresets::NextPreset()
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    presets->SelectNextPreset();
    FinishPresetStep(true, nullptr, nullptr, true);
}

void CEditorPresets::PreviousPreset()
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    presets->SelectPreviousPreset();
    FinishPresetStep(true, nullptr, nullptr, true);
}

// Builds the tag that copying, pasting and the paste check all use, so that they agree on it.
// Package information gives "Preset_Maker_Package_Edition"; otherwise product information gives
// "Preset_Manufacturer_ShortName". With neither, the tag stays "Preset_".
void CEditorPresets::MakeClipboardScope(Core::CCharString& scope) const
{
    scope = "Preset_";
    if (const IPackageInfo* package = m_Editor.GetConnections().GetPackageInfo())
    {
        scope.Append(package->GetMakerName());
        scope.Append("_");
        scope.Append(package->GetPackageName());
        scope.Append("_");
        scope.Append(package->GetEditionName());
    }
    else if (const DSP::IConstFilterProductInfo* product = m_Editor.GetConnections().GetProductInfo())
    {
        scope.Append(product->GetManufacturer());
        scope.Append("_");
        scope.Append(product->GetShortName());
    }
}

// Returns null without a plug-in state and then leaves the scope untouched, so callers must test
// the result before using the scope.
Serialization::ISerializable* CEditorPresets::GetClipboardState(Core::CCharString& scope) const
{
    Serialization::ISerializable* state = m_Editor.GetConnections().GetPluginState();
    if (state)
        MakeClipboardScope(scope);
    return state;
}

void CEditorPresets::CopyPreset()
{
    Core::CCharString scope;
    const Serialization::ISerialize* state = GetClipboardState(scope);
    if (!state)
        return;
    Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    // Clearing comes first, so the earlier clipboard content is lost even if the copy then fails.
    clipboard.Clear();
    if (!clipboard.Copy(*state, nullptr, scope.GetString()))
        GUI::ShowErrorMessageBox(m_Editor.GetMessageParent(), kPresetCopyFailedText, kPresetCopyFailedTitle);
}

void CEditorPresets::PastePreset()
{
    Core::CCharString scope;
    Serialization::IDeSerialize* state = GetClipboardState(scope);
    if (!state)
        return;
    if (!Serialization::CObjectClipboard(&System::CClipboard::GetInstance()).Paste(*state, nullptr, scope.GetString()))
        GUI::ShowErrorMessageBox(m_Editor.GetMessageParent(), kPresetPasteFailedText, kPresetPasteFailedTitle);
    // Requested after a failed paste as well. Pasting does not go through FinishPresetStep, so the
    // changed flag is not cleared.
    m_Editor.GetChangeTracker().RequestUndoSnapshot();
}

bool CEditorPresets::CanPastePreset() const
{
    Core::CCharString scope;
    return GetClipboardState(scope) &&
           Serialization::CObjectClipboard(&System::CClipboard::GetInstance()).CanPaste(nullptr, scope.GetString());
}

void CEditorPresets::ResetPresetMIDISettings()
{
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    IMIDIController* midi = m_Editor.GetConnections().GetMIDIController();
    Core::TIValue<bool>* useGlobalInput = m_Editor.GetConnections().GetUseGlobalInputCCSettings();
    Core::TIValue<bool>* useGlobalOutput = m_Editor.GetConnections().GetUseGlobalOutputCCSettings();
    // All four parts are checked before anything is written, so the reset happens completely or
    // not at all.
    if (!settings || !midi || !useGlobalInput || !useGlobalOutput)
        return;
    // The controller's settings are passed in as the target: the stored defaults are written over
    // the preset's own, and then both global switches are turned on.
    settings->GetInputCCSettings(midi->GetInputCCSettings());
    settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    useGlobalInput->SetValue(true);
    useGlobalOutput->SetValue(true);
    Serialization::IHistoryManager* history = m_Editor.GetConnections().GetHistoryManager();
    // Saving while the history is restoring would record the restore itself as a new step.
    if (history && !history->IsRestoring())
        history->SaveState();
}

// The value is stored as given, without a range check; the menu passes only -1 to 16. It is saved
// at once, and the numbering follows when the menu is next filled.
void CEditorPresets::SetProgramChangeChannel(int channel)
{
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    if (!settings)
        return;
    settings->SetProgramChangeChannel(channel);
    settings->Save();
}

// Call this after each change of the current path or of the connections, as Save depends on both.
void CEditorPresets::UpdateSaveActions()
{
    const bool saving = m_Editor.GetConnections().GetHostAdapterSettings().saveState;
    m_SaveAsAction.SetEnabled(saving);
    m_SaveAsUserDefaultAction.SetEnabled(saving);
    m_SaveAction.SetEnabled(saving && !m_CurrentPresetFilePath.IsEmpty());
}

// Refreshes the cached path and name from the manager. The manager returns both strings as arrays
// that are freed here, and a null name counts as empty.
void CEditorPresets::UpdatePresetInfo()
{
    IPresetsManager* presets = m_Editor.GetConnections().GetPresetsManager();
    if (!presets)
        return;
    m_CurrentPresetFilePath.Clear();
    char* path = presets->GetCurrentPresetFilePath();
    if (path && *path)
    {
        // A preset of the factory presets folder has no file of its own for "Save".
        bool factory = false;
        if (const IAudioPluginDataPath* dataPath = m_Editor.GetConnections().GetDataPath())
        {
            // Works on a copy, so the original path stays whole for the assignment below. Without
            // a data path no preset can be recognised as a factory one, and the path is kept.
            System::CFilePath relative(path);
            factory = relative.MakeRelativeTo(dataPath->GetFactoryPresetsFolder());
        }
        if (!factory)
            m_CurrentPresetFilePath = path;
    }
    delete[] path;
    UpdateSaveActions();
    char* name = presets->GetCurrentPresetName();
    // Compared before the assignment and announced after it, so listeners already see the new
    // name. Moving to another file with the same name sends no event.
    const bool changed = m_CurrentPresetName != (name ? name : "");
    m_CurrentPresetName.Assign(name ? name : "");
    delete[] name;
    if (changed)
        m_PresetNameChangedEvent.Notify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
