#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The mapping between a normalised control position (0 to 1: a controller value / 127, or the host's control
// value) and a parameter value, through the setting's response curve and range (min at position 0, max at 1; min
// may exceed max) and the parameter's position mapper. Only the setting's curve, min and max play a part. Any
// thread; no allocation.

// The parameter value of a position; the position is not clamped.
double NormalizedPositionToValue(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double position);

// The position, 0 to 1, of a parameter value (a value outside the range gives the nearer end; when min and max map
// to the same position the difference to it is clamped undivided).
double ValueToNormalizedPosition(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double value);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
