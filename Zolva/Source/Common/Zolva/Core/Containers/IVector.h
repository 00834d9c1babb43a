#pragma once

#include "Zolva/Core/Containers/IConstVector.h"

namespace Zolva {
namespace Containers {

// An indexed list of writable objects seen through the interface T; index rules as IConstVector.
template <class T>
class IVector : public virtual IConstVector<T>
{
public:
    using IConstVector<T>::GetItem;
    virtual T& GetItem(int index) = 0;
};

} // namespace Containers
} // namespace Zolva
