#pragma once

#include "Zolva/Core/Containers/IConstCount.h"

namespace Zolva {
namespace Containers {

// A count that its user may set.
class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};

} // namespace Containers
} // namespace Zolva
