#pragma once

#include "Zolva/Core/Containers/IFolder.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CTimerCommandAdapter.h"
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"
#include "Zolva/DataModel/Objects/Actions/TConstAsyncActionWrapper.h"

namespace Zolva {
namespace Serialization {
class ISerializable;
} // namespace Serialization
namespace GUI {
class IMenu;
namespace Dialogs {
class CFileDialog;
} // namespace Dialogs
} // namespace GUI
namespace Audio {
namespace Plugin {

class CAudioPluginSkinGUI;
class IPreset;

// The editor's presets: the presets menu and the preset actions (load, save, save as, next, previous, copy,
// paste, user default, the preset's MIDI settings) through the instance's presets manager, and the current
// preset's name and file, refreshed from the presets manager's preset-changed event on the editor's timers. A
// preset that loads or saves clears the editor's changed-since-preset-loaded flag; each step records an undo state.
//
// Threads: the GUI thread; the asynchronous actions post their runs to it. Owned by the editor, which must outlive
// it.
class CEditorPresets
{
public:
    typedef DataModel::Objects::TConstAsyncActionWrapper<CEditorPresets> AsyncAction;
    typedef DataModel::Objects::TActionWrapper<CEditorPresets> DirectAction;

    explicit CEditorPresets(CAudioPluginSkinGUI& editor);
    ~CEditorPresets();

    CEditorPresets(const CEditorPresets&) = delete;
    CEditorPresets& operator=(const CEditorPresets&) = delete;

    // Follows the connected presets manager's preset changes (Connect), or stops (Disconnect).
    void Connect();
    void Disconnect();

    // The presets menu and its entries.
    void ShowPresetsMenu();
    void FillPresetsMenu(GUI::IMenu& menu);
    int AddPresetFolderMenu(GUI::IMenu& parent, Containers::IFolder<int>& folder,
                            Containers::IVector<IPreset>& presets, int bank, int program);
    int AddPresetItems(GUI::IMenu& menu, Containers::IFolder<int>& folder, Containers::IVector<IPreset>& presets,
                       int bank, int program, bool topLevel);
    void SelectPreset(IPreset* preset);
    void LoadPresetDialog();
    void SaveCurrentPreset();
    void SavePresetAsDialog();
    void SaveAsUserDefault();
    void ClearUserDefault();
    void NextPreset();
    void PreviousPreset();
    void CopyPreset();
    void PastePreset();
    bool CanPastePreset() const;
    void ResetPresetMIDISettings();
    void SetProgramChangeChannel(int channel);
    // "Preset_" with the maker, package and edition names (or the product's manufacturer and short name).
    void MakeClipboardScope(Core::CCharString& scope) const;

    // Reads the current preset's name and file from the presets manager (a factory preset has no file for
    // "Save"); notifies the name event on a new name.
    void UpdatePresetInfo();
    // "Save As..." and "Save As User Default" while the host saves states, "Save" also only with a current file.
    void UpdateSaveActions();
    const char* GetCurrentPresetName() const { return m_CurrentPresetName.GetString(); }
    const char* GetCurrentPresetFilePath() const { return m_CurrentPresetFilePath.GetString(); }
    Core::CEventProvider& GetPresetNameChangedEvent() { return m_PresetNameChangedEvent; }

    // The preset actions the skin reaches by id.
    DataModel::Objects::IConstAction& GetLoadPresetAction() { return m_LoadPresetAction; }
    DataModel::Objects::IConstAction& GetNextPresetAction() { return m_NextPresetAction; }
    DataModel::Objects::IConstAction& GetPreviousPresetAction() { return m_PreviousPresetAction; }
    DataModel::Objects::IConstAction& GetSaveAction() { return m_SaveAction; }
    DataModel::Objects::IConstAction& GetSaveAsAction() { return m_SaveAsAction; }
    DataModel::Objects::IConstAction& GetSaveAsUserDefaultAction() { return m_SaveAsUserDefaultAction; }
    DataModel::Objects::IConstAction& GetResetPresetMIDISettingsAction() { return m_ResetPresetMIDISettingsAction; }

private:
    // The plug-in state the preset clipboard commands copy and paste, with its clipboard scope; null without one.
    Serialization::ISerializable* GetClipboardState(Core::CCharString& scope) const;
    // Prepares the preset file dialog (title, filter, first file: the current preset's, else the named file in the
    // user presets folder), shows it and loads or saves the file picked; an error box when that fails. Nothing
    // without presets manager or when cancelled.
    void RunPresetFileStep(GUI::Dialogs::CFileDialog& dialog, const char* title, const char* fileName, bool save);
    // The presets manager's step: on success the changed flag is cleared (on failure the error box); then an undo
    // state is recorded when asked.
    void FinishPresetStep(bool succeeded, const char* failedText, const char* failedTitle, bool snapshot);

    CAudioPluginSkinGUI& m_Editor;
    AsyncAction m_LoadPresetAction;
    AsyncAction m_NextPresetAction;
    AsyncAction m_PreviousPresetAction;
    DirectAction m_SaveAction;
    DirectAction m_SaveAsAction;
    DirectAction m_SaveAsUserDefaultAction;
    DirectAction m_ClearUserDefaultAction;
    DirectAction m_ResetPresetMIDISettingsAction;
    DirectAction m_CopyAction;
    DirectAction m_PasteAction;
    System::CTimerCommandAdapter m_PresetChangeAdapter;
    Core::CEventProvider m_PresetNameChangedEvent;
    Core::CCharString m_CurrentPresetName;
    Core::CCharString m_CurrentPresetFilePath;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
