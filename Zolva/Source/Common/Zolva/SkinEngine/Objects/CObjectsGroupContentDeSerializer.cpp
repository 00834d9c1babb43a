#include "Zolva/SkinEngine/Objects/CObjectsGroupContentDeSerializer.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"
#include "Zolva/SkinEngine/Objects/TGroupContentPass.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

namespace {

// The reading passes over groups' content.
struct SGroupContentRead;

} // namespace

CObjectsGroupContentDeSerializer::CObjectsGroupContentDeSerializer(DataModel::IObjectsGroup& group) : m_Group(group) {}

bool CObjectsGroupContentDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const TGroupContentPass<SGroupContentRead> pass(m_Group);
    if (pass.IsNested())
        return false;

    // Setting a value runs listeners, which may change the group: take the keys first, find each member anew.
    Runtime::IDynamicObjectsDictionary& members = m_Group.GetObjects();
    std::vector<Core::CCharString> keys;
    {
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> key(members.GetIds());
        for (key->MoveToFirst(); !key->IsAtEnd(); key->MoveToNext())
            keys.emplace_back(key->GetCurrent());
    }
    bool result = true;
    for (const Core::CCharString& key : keys)
    {
        Runtime::IDynamicObject* member = members.Find(key.GetString());
        if (member && !DeSerializeModelObjectValue(stream, key.GetString(), *member))
            result = false;
    }
    return result;
}

} // namespace AppEngine
} // namespace Zolva
