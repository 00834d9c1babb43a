#pragma once

namespace Zolva {
namespace Containers {

// Walks a container giving each element as a value of type T (names of a map, folder entries, clipboard
// formats). The same rules as IConstIterator: created by its container, deleted by the caller, starts with no
// current element, valid only while the container is not changed.
template <class T>
class IConstValueIterator
{
public:
    virtual bool IsAtEnd() const = 0;
    virtual void MoveToEnd() = 0;
    virtual void MoveToFirst() = 0;
    virtual void MoveToNext() = 0;
    virtual T GetCurrent() const = 0;
    virtual ~IConstValueIterator() {}
};

} // namespace Containers
} // namespace Zolva
