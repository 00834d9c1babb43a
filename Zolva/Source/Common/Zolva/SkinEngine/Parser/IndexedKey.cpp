#include "Zolva/SkinEngine/Parser/IndexedKey.h"

#include "Zolva/Core/Core/Strings/IntToString.h"

namespace Zolva {
namespace AppEngine {

Zolva::Core::CCharString IndexedKey(const char* prefix, int index)
{
    Zolva::Core::CCharString number;
    Zolva::Core::IntToString(index, number);
    Zolva::Core::CCharString key(prefix);
    key.Append(number);
    return key;
}

} // namespace AppEngine
} // namespace Zolva
