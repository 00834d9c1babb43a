#pragma once

namespace Zolva {
namespace Containers {

// Walks the elements of a container, seen through the interface T. Created by its container, deleted by the
// caller; starts with no current element. The usual walk: MoveToFirst, then while !IsAtEnd: GetCurrent,
// MoveToNext. Valid only while the container is not changed. GetCurrent requires a current element.
template <class T>
class IConstIterator
{
public:
    // True when there is no current element.
    virtual bool IsAtEnd() const = 0;
    // Leaves no current element.
    virtual void MoveToEnd() = 0;
    // Makes the first element current (none when the container is empty).
    virtual void MoveToFirst() = 0;
    // Makes the next element current (none after the last).
    virtual void MoveToNext() = 0;
    virtual const T& GetCurrent() const = 0;
    virtual ~IConstIterator() {}
};

} // namespace Containers
} // namespace Zolva
