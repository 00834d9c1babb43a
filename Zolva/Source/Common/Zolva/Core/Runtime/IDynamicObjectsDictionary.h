#pragma once

#include "Zolva/Core/Containers/IConstIterator.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Containers/IIterator.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"

namespace Zolva {
namespace Runtime {

// A map from textual ids (case-sensitive, compared byte for byte) to dynamic objects, each entry with an ownership
// flag: an owned object is deleted when its entry goes. The containers of the named objects of a model. Belongs to
// one thread.
class IDynamicObjectsDictionary
{
public:
    // Removes every entry, deleting the owned objects.
    virtual void Clear() = 0;
    // True when added; false (nothing added) when the id is taken or null. With owned set, the dictionary takes the
    // object over even when the add fails: a refused owned object is deleted at once.
    virtual bool Add(const char* id, IDynamicObject* object, bool owned) = 0;
    // Removes the entry without deleting its object and returns the object (null when absent; owned is then left
    // as it was). owned receives the entry's flag: when true, the caller now owns the object.
    virtual IDynamicObject* Detach(const char* id, bool& owned) = 0;
    // Removes the entry, deleting its object when owned; nothing when absent.
    virtual void Remove(const char* id) = 0;
    // The object of the id, or null (also for a null id).
    virtual IDynamicObject* Find(const char* id) = 0;
    // New iterators over the objects (writable and read-only) and over the ids, owned by the caller. They start
    // with no current entry and walk the entries in one order, the same for all three (an order nobody relies on),
    // so an id iterator and an object iterator moved together stay on one entry. The ids are the dictionary's own
    // copies, valid while their entries exist. The dictionary must not change while an iterator is used.
    virtual Containers::IIterator<IDynamicObject>* GetObjects() = 0;
    virtual Containers::IConstIterator<IDynamicObject>* GetConstObjects() const = 0;
    virtual Containers::IConstValueIterator<const char*>* GetIds() const = 0;
    virtual ~IDynamicObjectsDictionary() {}
};

} // namespace Runtime
} // namespace Zolva
