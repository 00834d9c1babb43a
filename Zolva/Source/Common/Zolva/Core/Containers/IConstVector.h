#pragma once

#include "Zolva/Core/Containers/IConstCount.h"

namespace Zolva {
namespace Containers {

// An indexed list of objects seen through the interface T. Indexes must lie in [0, GetCount()): callers test
// the count first; implementations do no range test.
template <class T>
class IConstVector : public virtual IConstCount
{
public:
    virtual const T& GetItem(int index) const = 0;
};

} // namespace Containers
} // namespace Zolva
