/*
 * Builds keys for stored list entries through MakeItemKey, so that writer and reader derive the
 * same key.
 */
#include "Zolva/SkinEngine/Parser/IndexedKey.h"

#include "Zolva/Core/Serialization/Containers/ListItems.h"

namespace Zolva {
namespace AppEngine {

Zolva::Core::CCharString IndexedKey(const char* prefix, int index)
{
    Zolva::Core::CCharString key;
    Serialization::MakeItemKey(key, prefix, index);
    return key;
}

} // namespace AppEngine
} // namespace Zolva
