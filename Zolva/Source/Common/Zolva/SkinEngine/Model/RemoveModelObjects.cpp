/*
 * Works in two passes: it first copies the source's ids and object pointers, then removes the ids
 * from the target one by one.
 */
#include "Zolva/SkinEngine/Model/RemoveModelObjects.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace Zolva {
namespace AppEngine {

void RemoveModelObjects(ISkinModel& target, ISkinModel& source, bool sameObjectsOnly)
{
    std::vector<std::pair<Core::CCharString, Runtime::IDynamicObject*>> entries;
    {
        ISkinDynamicObjectsDictionary& objects = source.GetAllObjects();
        std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(objects.GetIds());
        std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> values(objects.GetObjects());
        // The iterators advance in step, so an id pairs with its own object only while both run in
        // the same order.
        for (ids->MoveToFirst(), values->MoveToFirst(); !ids->IsAtEnd() && !values->IsAtEnd();
             ids->MoveToNext(), values->MoveToNext())
            entries.emplace_back(Core::CCharString(ids->GetCurrent()), &values->GetCurrent());
    }
    for (const auto& entry : entries)
    {
        const char* id = entry.first.GetString();
        // Only addresses are compared; the stored pointer is not dereferenced, so an earlier
        // removal may already have deleted its object.
        if (sameObjectsOnly && target.GetAllObjects().Find(id) != entry.second)
            continue;
        target.RemoveObject(id);
    }
}

} // namespace AppEngine
} // namespace Zolva
