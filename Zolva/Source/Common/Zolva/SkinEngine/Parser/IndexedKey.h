#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace AppEngine {

// The key of the index-th entry of a stored list: the prefix followed by the decimal index ("item0", "child12").
Zolva::Core::CCharString IndexedKey(const char* prefix, int index);

} // namespace AppEngine
} // namespace Zolva
