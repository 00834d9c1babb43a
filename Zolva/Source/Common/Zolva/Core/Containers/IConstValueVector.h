#pragma once

#include "Zolva/Core/Containers/IConstCount.h"

namespace Zolva {
namespace Containers {

// An indexed list of values of type T (T may itself be a reference type or a text pointer). Indexes must lie in
// [0, GetCount()); implementations do no range test.
template <class T>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual T GetValue(int index) const = 0;
};

} // namespace Containers
} // namespace Zolva
