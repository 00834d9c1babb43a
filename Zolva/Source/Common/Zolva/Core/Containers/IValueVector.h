#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"

namespace Zolva {
namespace Containers {

// An indexed list of values that its user may set; index rules as IConstValueVector.
template <class T>
class IValueVector : public virtual IConstValueVector<T>
{
public:
    virtual void SetValue(int index, T value) = 0;
};

} // namespace Containers
} // namespace Zolva
