#pragma once

#include "Zolva/Core/Core/Values/TIConstValueFactory.h"

namespace Zolva {
namespace Core {

// The writable face of a value factory: SetValue replaces the value by a copy of the argument.
template <class T>
class TIValueFactory : public virtual TIConstValueFactory<T>
{
public:
    virtual void SetValue(T value) = 0;
};

} // namespace Core
} // namespace Zolva
