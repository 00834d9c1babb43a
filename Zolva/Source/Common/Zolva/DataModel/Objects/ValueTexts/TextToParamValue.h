#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// Reads a typed text as a value of the value type (EParamType), in the classic locale whatever the process
// locale ("." is the decimal point):
// - booleans and triggers: a base-10 integer, else "true" or "yes" for 1 and "false" or "no" for 0 (exact,
//   case-sensitive);
// - integers: a base-10 integer (32-bit; beyond that range the nearest limit);
// - reals and every other type: a real number; a text that reads as NaN or as an infinity is refused, so that
//   typing "nan" or "inf" never sets a parameter.
// As with strtol and strtod, white space and a sign may precede the number and reading stops at the first
// character that does not fit ("12abc" gives 12, "2.9" read as an integer 2); the text is understood when a
// number starts it. Returns true and writes the value when the text is understood; otherwise, and for a null
// text, returns false and leaves the value alone. Allocates nothing; any thread.
bool TextToParamValue(const char* text, double& value, int type);

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
