#pragma once

#include "Zolva/Core/Containers/IConstIterator.h"

namespace Zolva {
namespace Containers {

// An iterator that also walks backwards.
template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T>
{
public:
    // Makes the last element current (none when the container is empty).
    virtual void MoveToLast() = 0;
    // Makes the previous element current (none before the first).
    virtual void MoveToPrevious() = 0;
};

} // namespace Containers
} // namespace Zolva
