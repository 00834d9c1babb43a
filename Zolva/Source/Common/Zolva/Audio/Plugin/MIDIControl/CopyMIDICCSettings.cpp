/*
 * Copies controller settings in two ways: through the setters into existing items, or as plain
 * values into a resized collection.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace Plugin {

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    // Items beyond the shorter list stay untouched: 8 source settings and 5 destination settings
    // copy the first 5.
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.GetItem(i);
        IMIDICCSetting& to = destination.GetItem(i);
        to.SetType(from.GetType());
        to.SetChannel(from.GetChannel());
        to.SetMIDIEnabled(from.IsMIDIEnabled());
        to.SetAutomationEnabled(from.IsAutomationEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

void CopyMIDICCSettingValues(CMIDICCSettings& destination, const Containers::IConstVector<IMIDICCSetting>& source)
{
    const int count = source.GetCount();
    CMIDICCSettings::Vector& settings = destination.GetVector();
    // The collection takes the source's count first, so each index written below exists; an empty
    // source leaves it empty.
    settings.Resize(count, true);
    // A temporary setting is built from the interface item because the source may hold another
    // setting type, such as the input settings' class.
    for (int i = 0; i < count; ++i)
        settings[i] = CMIDICCSetting(source.GetItem(i));
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
