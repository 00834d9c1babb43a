#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// The value as the value type (EParamType) allows it: booleans and triggers snap to max when x - min exceeds
// half the range and to min otherwise (the midpoint and NaN give min); integers are rounded half away from zero
// (NaN gives 0); every other type returns x unchanged. Nothing is clamped into [min, max]. Allocates nothing;
// any thread.
double ConstrainParamValue(double x, double min, double max, int type);

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
