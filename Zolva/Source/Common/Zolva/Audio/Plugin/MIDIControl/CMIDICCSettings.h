#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TEqualOperatorCopier.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// A list of MIDI CC settings held by value (one per input or output parameter): the global defaults keep two, and
// the editor fills working copies of the live settings for its settings dialogs from them and copies them back.
// Elements are CMIDICCSetting values, seen as IMIDICCSetting; new elements are the default setting without
// automation (channel 0, number 0, MIDI and automation off, curve "Linear", type "CC", min and max 0).
//
// The owner sizes it with GetVector().Resize(count, shrink). Through the copying vector (Vector) the existing
// settings survive a change of storage (copied by assignment, without notification); through the non-copying base
// (NonCopyingVector) every element becomes a default setting. Capacity grows to max(count, capacity
// + 1) and shrinks, when asked, once the count falls below capacity - 1. Destruction destroys the settings from the
// last to the first.
//
// Not synchronised: the settings lock themselves, the list does not; it must not be resized while another thread
// reads it. Item indexes must lie in [0, GetCount()). Not copyable.
class CMIDICCSettings
    : public CoreUtilities::TDynamicCollection<
          CMIDICCSetting, IMIDICCSetting, Containers::IVector<IMIDICCSetting>,
          Core::TDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
{
public:
    typedef Core::TDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> Vector;
    // The non-copying base of the vector, whose Resize discards the elements.
    typedef Core::TNCDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy> NonCopyingVector;

    explicit CMIDICCSettings(int count = 0);
    ~CMIDICCSettings() override;

    CMIDICCSettings(const CMIDICCSettings&) = delete;
    CMIDICCSettings& operator=(const CMIDICCSettings&) = delete;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
