#pragma once

#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/Core/Core/IntToString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The key of element index of a saved list: the prefix followed by the index in decimal ("p0", "s12", "obj3").
inline const char* MakeIndexKey(Core::CCharString& key, const char* prefix, int index)
{
    Core::CCharString number;
    Core::IntToString(index, number);
    key.Assign(prefix);
    key.Append(number);
    return key.GetString();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
