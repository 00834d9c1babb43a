#include "Zolva/SkinEngine/Objects/CObjectsGroupContentDeSerializer.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

namespace {

// The groups whose content is being read on this thread, innermost first: a chain of records on the stack.
struct SGroupContentRead
{
    const DataModel::IObjectsGroup* group;
    const SGroupContentRead* outer;
};

thread_local const SGroupContentRead* t_pInnermostGroupContentRead = nullptr;

} // namespace

CObjectsGroupContentDeSerializer::CObjectsGroupContentDeSerializer(DataModel::IObjectsGroup& group) : m_Group(group) {}

bool CObjectsGroupContentDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    for (const SGroupContentRead* pass = t_pInnermostGroupContentRead; pass; pass = pass->outer)
        if (pass->group == &m_Group)
            return false;
    const SGroupContentRead pass = {&m_Group, t_pInnermostGroupContentRead};
    t_pInnermostGroupContentRead = &pass;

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

    t_pInnermostGroupContentRead = pass.outer;
    return result;
}

} // namespace AppEngine
} // namespace Zolva
