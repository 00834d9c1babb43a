#pragma once

#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Containers/IFolder.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/IEventProvider.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The presets of a plug-in instance: the factory presets (built-in presets of the DSP core, or the preset files
// of the bundle's factory presets folder) and the user's preset files, each as a list and as a folder tree whose
// items are positions in the list; the current preset; loading and saving preset files; the user default preset.
// Next and previous step through the factory presets followed by the user presets, wrapping at both ends.
// Every operation that touches the current preset or the lists takes the instance's state lock; the list getters
// do not, and their results are valid until the next rescan.
class IPresetsManager
{
public:
    virtual Containers::IVector<IPreset>& GetLegacyPresets() = 0;
    virtual Containers::IFolder<int>& GetFactoryPresets() = 0;
    virtual Containers::IVector<IPreset>& GetPresetFiles() = 0;
    virtual Containers::IFolder<int>& GetUserPresets() = 0;
    // Rebuilds the user presets from the user presets folder.
    virtual void RescanPresets() = 0;
    virtual void SelectPreviousPreset() = 0;
    // A new[] copy the caller frees with delete[]; "" when empty.
    virtual char* GetCurrentPresetName() = 0;
    virtual char* GetCurrentPresetFilePath() = 0;
    virtual void SelectNextPreset() = 0;
    // Notified on the changing thread after the current preset changed.
    virtual Core::IEventProvider& GetPresetChangedEvent() = 0;
    // Writes the state into the file; only when that succeeded does the file become the current preset (name and
    // path). False when writing failed.
    virtual bool SavePresetFile(const char* path) = 0;
    // False, changing nothing, when the file cannot be read, is not a preset or holds another edition's state.
    virtual bool LoadPresetFile(const char* path) = 0;
    virtual bool SaveAsUserDefault() = 0;
    // Applies the default preset, or resets every input to its default when there is none. True.
    virtual bool LoadDefault() = 0;
    virtual void ClearUserDefault() = 0;
    virtual ~IPresetsManager() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
