#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Copies the first min(source count, destination count) settings item by item through the setters, in the order
// type, channel, MIDI enabled, automation enabled, number, curve, max, min: each setter notifies the item's change
// event when its value changes, so a listener may see an item half copied. Counts do not change. Takes no lock.
void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination);

// Makes the collection a copy of the source's values, for a working copy of live settings: resizes it to the
// source's count (shrinking; the settings kept are copied into new storage) and assigns each element a setting
// built from the source item. Assignment copies values without notification, so neither the collection's settings
// nor the source's notify anything. Takes no lock; the collection belongs to the caller's thread.
void CopyMIDICCSettingValues(CMIDICCSettings& destination, const Containers::IConstVector<IMIDICCSetting>& source);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
