#pragma once

#include <AudioUnit/AUComponent.h>

#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// One factory preset of a hosted Audio Unit, known by the preset's own number (not its place in the list: a unit's
// numbers need not run 0, 1, 2, ...). Its name is read from the unit's factory presets at every GetName and kept;
// applying it makes it the unit's present preset. The instance is not owned: the plug-in adapter that holds the
// presets deletes them before the instance closes. The main thread.
class CAUPreset : public Plugin::IPreset
{
public:
    CAUPreset();
    CAUPreset(int number, AudioUnit instance, const char* name);

    // The UTF-8 name of the unit's preset with this number; the last name read when the unit no longer answers,
    // empty when it never did. Never null.
    const char* GetName() const override;
    void Apply() override;

    int GetNumber() const { return m_Number; }

private:
    int m_Number;
    AudioUnit m_Instance;
    mutable Core::CCharString m_Name;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
