#pragma once

namespace Zolva {
namespace Math {

// Reads the number at the start of `text` as the standard decimal conversion (strtod) does, but always in the
// classic "C" locale, so that "." is the decimal point whatever locale the process or the calling thread uses
// (formula number literals are written with a point). Returns the number of characters read; 0, with `value`
// 0, when no number starts the text or the text is null. A number beyond the double range reads as an infinity.
// Thread-safe; changes no locale. The classic locale object is made once per process, on the first call (should
// the system fail to make it, the calling thread's locale is used).
int ParseClassicDouble(const char* text, double& value);

} // namespace Math
} // namespace Zolva
