#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// Rounds x, half away from zero, to `digits` significant digits counted from the decimal exponent
// trunc(log10(|x|) + 1); so values below 0.1 keep fewer digits than asked (0.012345 with 3 digits gives 0.012).
// digits <= 0 rounds to an integer. Zero and NaN give 0; infinities stay as they are, and so does a value whose
// scaling for the requested digits would overflow (it already holds all the digits a double can). Allocates
// nothing; any thread.
double RoundToSignificantDigits(double x, int digits);

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
