#pragma once

#include "Zolva/Core/Containers/IConstIterator.h"

namespace Zolva {
namespace Containers {

// An iterator whose current element is writable.
template <class T>
class IIterator : public virtual IConstIterator<T>
{
public:
    using IConstIterator<T>::GetCurrent;
    virtual T& GetCurrent() = 0;
};

} // namespace Containers
} // namespace Zolva
