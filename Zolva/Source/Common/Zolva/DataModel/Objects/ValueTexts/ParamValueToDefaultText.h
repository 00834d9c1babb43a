#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// Prints the value with its value type's default format, "%.0f" for booleans, integers and triggers and "%.2f"
// for every other type, in the classic locale, and hands out a new[] text that the caller frees with delete[].
// Any thread.
void ParamValueToDefaultText(double value, char*& text, int type);

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
