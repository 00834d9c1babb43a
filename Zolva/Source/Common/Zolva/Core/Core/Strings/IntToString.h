#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Core {

// Writes the decimal text of `value` (classic locale, no grouping) into `out`; `out` is unchanged on failure.
void IntToString(const int& value, CCharString& out, bool shrink = true);

} // namespace Core
} // namespace Zolva
