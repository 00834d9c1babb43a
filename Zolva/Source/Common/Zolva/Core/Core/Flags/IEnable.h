#pragma once

#include "Zolva/Core/Core/Flags/IConstEnable.h"

namespace Zolva {
namespace Core {

// The writable face of an on/off switch; implementations notify only when the flag changes.
class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Core
} // namespace Zolva
