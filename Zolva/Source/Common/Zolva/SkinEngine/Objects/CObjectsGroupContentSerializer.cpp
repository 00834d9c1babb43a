/*
 * Writes the members of a group into a stream, one entry per key, by walking keys and objects in
 * step. Each member goes through SerializeModelObjectValue, which creates another serializer of
 * this class when the member is itself a group, so nested groups are written by recursion.
 */
#include "Zolva/SkinEngine/Objects/CObjectsGroupContentSerializer.h"

#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"
#include "Zolva/SkinEngine/Objects/TGroupContentPass.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// The writing passes over groups' content.
struct SGroupContentWrite;

} // namespace

CObjectsGroupContentSerializer::CObjectsGroupContentSerializer(const DataModel::IConstObjectsGroup& group)
    : m_Group(group)
{
}

bool CObjectsGroupContentSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Lives until the function returns, so the recursion can see it: if A holds B and B holds A,
    // the second pass over A is nested and returns before writing any member.
    const TGroupContentPass<SGroupContentWrite> pass(m_Group);
    if (pass.IsNested())
        return false;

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
    return result;
}

} // namespace AppEngine
} // namespace Zolva
