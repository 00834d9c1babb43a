#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A value taken from outside (a state, a preset, MIDI, the host) as the descriptor allows it: held to the range
// between its minimum and maximum (in either order; ±infinity and ±1e308 become the ends), then constrained by
// the value type (ConstrainParamValue: booleans and triggers snap to an end, integers and enumerations are
// rounded). Not a number gives `current`, so a NaN never replaces a value. A descriptor whose range is not a
// number only gets the type's constraint. Allocates nothing, locks nothing; any thread.
double HoldParamValue(double value, const IConstParamInfo& info, double current);

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
