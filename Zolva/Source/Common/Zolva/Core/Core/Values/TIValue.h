#pragma once

#include "Zolva/Core/Core/Values/TIConstValue.h"

namespace Zolva {
namespace Core {

// The writable face of an observable value of type T.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    virtual void SetValue(T value) = 0;
};

} // namespace Core
} // namespace Zolva
