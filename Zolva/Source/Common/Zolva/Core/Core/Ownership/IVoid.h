#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"

namespace Zolva {
namespace Core {

// A holder of one object whose type its user does not know; gives the held object as an untyped pointer.
class IVoid : public virtual IDestroy
{
public:
    ~IVoid() override {}
    virtual void* GetVoid() = 0;
    virtual const void* GetVoid() const = 0;
};

} // namespace Core
} // namespace Zolva
