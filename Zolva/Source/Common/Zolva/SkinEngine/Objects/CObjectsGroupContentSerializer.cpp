#include "Zolva/SkinEngine/Objects/CObjectsGroupContentSerializer.h"

#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// The groups whose content is being written on this thread, innermost first: a chain of records on the stack.
struct SGroupContentWrite
{
    const DataModel::IConstObjectsGroup* group;
    const SGroupContentWrite* outer;
};

thread_local const SGroupContentWrite* t_pInnermostGroupContentWrite = nullptr;

} // namespace

CObjectsGroupContentSerializer::CObjectsGroupContentSerializer(const DataModel::IConstObjectsGroup& group)
    : m_Group(group)
{
}

bool CObjectsGroupContentSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    for (const SGroupContentWrite* pass = t_pInnermostGroupContentWrite; pass; pass = pass->outer)
        if (pass->group == &m_Group)
            return false;
    const SGroupContentWrite pass = {&m_Group, t_pInnermostGroupContentWrite};
    t_pInnermostGroupContentWrite = &pass;

    // Both iterators walk the members in the same order.
    const Runtime::IDynamicObjectsDictionary& members = m_Group.GetObjects();
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> keys(members.GetIds());
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> objects(members.GetConstObjects());
    bool result = true;
    keys->MoveToFirst();
    objects->MoveToFirst();
    while (!keys->IsAtEnd() && !objects->IsAtEnd())
    {
        if (!SerializeModelObjectValue(stream, keys->GetCurrent(), objects->GetCurrent()))
            result = false;
        keys->MoveToNext();
        objects->MoveToNext();
    }

    t_pInnermostGroupContentWrite = pass.outer;
    return result;
}

} // namespace AppEngine
} // namespace Zolva
