#pragma once

#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"

namespace Zolva {
namespace Core {

// The read-only face of an observable value of type T (a text value may be null).
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual T GetValue() const = 0;
};

} // namespace Core
} // namespace Zolva
