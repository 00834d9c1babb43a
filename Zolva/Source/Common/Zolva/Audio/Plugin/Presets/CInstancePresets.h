#pragma once

#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/Plugin/Presets/CXMLPresetFile.h"
#include "Zolva/Core/Containers/Folder.h"
#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// The presets of an instance: the built-in presets (the filter's own, or the preset files of the bundle's factory
// presets folder), the user's preset files with their folder tree and the first index of each MIDI bank, the user
// default preset, and the current preset (name, file path, index into the combined list of built-in presets
// followed by preset files). It is the instance's IPresetsManager face (see there), and applies presets by writing
// and reading the owner's state.
//
// A member of the instance internals (its owner), whose state lock guards everything here: the current preset,
// the lists and the bank starts. The list getters take no lock; their results are valid until the next rescan.
// Any thread but the audio thread.
class CInstancePresets
{
public:
    typedef CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset, Containers::IVector<IPreset>> PresetFiles;
    typedef Containers::Folder<int, int> PresetFolder;

    // The current preset "Default Settings", no file, index -1; no lists until Initialize.
    explicit CInstancePresets(CAudioPluginInternalsBase& owner);
    // Deletes the built-in list.
    ~CInstancePresets();

    CInstancePresets(const CInstancePresets&) = delete;
    CInstancePresets& operator=(const CInstancePresets&) = delete;

    // Construction of the owner: the built-in list (legacyCount > 0: the filter's presets, else the factory
    // presets folder, when the owner has static settings), then RescanPresets.
    void Initialize(int legacyCount);

    // The presets manager; see IPresetsManager.
    Containers::IVector<IPreset>& GetLegacyPresets() { return *m_pFactoryPresets; }
    Containers::IFolder<int>& GetFactoryPresets() { return m_FactoryPresetsFolder; }
    Containers::IVector<IPreset>& GetPresetFiles() { return m_PresetFiles; }
    Containers::IFolder<int>& GetUserPresets() { return m_UserPresetsFolder; }
    void RescanPresets();
    void SelectPreviousPreset();
    char* GetCurrentPresetName();
    char* GetCurrentPresetFilePath();
    void SelectNextPreset();
    Core::IEventProvider& GetPresetChangedEvent() { return m_PresetChangedEvent; }
    bool SavePresetFile(const char* path);
    bool LoadPresetFile(const char* path);
    bool SaveAsUserDefault();
    bool LoadDefault();
    void ClearUserDefault();

    // Records a preset of the combined list as the current one without loading it: its name, and the MIDI bank
    // that holds it. Index >= 0.
    void SetCurrentPresetIndex(int index);
    // Applies the preset at the current index (wrapped into the combined list). The caller holds the state lock.
    void ApplyPresetAtIndex();
    // Selects the preset of the bank and program; nothing for negative numbers or a program past its bank.
    void SelectPresetByBankAndProgram(int bank, int program);
    int GetCurrentPresetIndex() const;
    // The first combined index of each MIDI bank from bank 1 on (read under the state lock).
    const std::vector<int>& GetBankStarts() const { return m_BankStarts; }
    // The default preset of the last rescan, or null.
    IPreset* GetDefaultPreset() const { return m_pDefaultPreset; }

    // The current preset's name and file path as the state holds them; the caller holds the state lock.
    const Core::CCharString& GetCurrentName() const { return m_CurrentPresetName; }
    const Core::CCharString& GetCurrentFilePath() const { return m_CurrentPresetFilePath; }
    void SetCurrentName(const char* name) { m_CurrentPresetName.Assign(name); }
    void SetCurrentFilePath(const char* path) { m_CurrentPresetFilePath.Assign(path); }
    // Tells the listeners that the current preset changed (outside the state lock).
    void NotifyPresetChanged() { m_PresetChangedEvent.Notify(); }

    // Lists the ".preset" files below the folder (sub-folders first, depth first, then the folder's own files, in
    // the file system's order) into files and the folder tree; with bankStarts, appends the first combined index
    // of each top-level sub-folder and of the top-level files. Returns the number of files found.
    static int ScanPresetsFolder(const char* path, PresetFolder& folder, PresetFiles& files,
                                 CAudioPluginInternalsBase* manager, int base, std::vector<int>* bankStarts);

private:
    int GetFactoryPresetsCount() const;
    IPreset* GetCombinedPreset(int index);

    CAudioPluginInternalsBase& m_Owner;
    Containers::IVector<IPreset>* m_pFactoryPresets;
    PresetFolder m_FactoryPresetsFolder;
    PresetFiles m_PresetFiles;
    PresetFolder m_UserPresetsFolder;
    std::vector<int> m_BankStarts;
    IPreset* m_pDefaultPreset;
    Core::CCharString m_CurrentPresetName;
    Core::CCharString m_CurrentPresetFilePath;
    int m_CurrentPresetIndex;
    System::CMTEventProvider m_PresetChangedEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
