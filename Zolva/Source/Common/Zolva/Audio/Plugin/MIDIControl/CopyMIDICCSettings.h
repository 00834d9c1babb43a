#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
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

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
