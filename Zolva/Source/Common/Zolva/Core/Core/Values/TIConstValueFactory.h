#pragma once

#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"
#include "Zolva/Core/Core/Values/TValueCopy.h"

namespace Zolva {
namespace Core {

// The read-only face of an observable value that hands out copies: each GetValue returns a new, independent copy
// that the caller owns (a text is freed with delete[], an object with delete; a missing value gives null).
template <class T>
class TIConstValueFactory : public virtual IValueChangedEventProvider
{
public:
    typedef typename TValueCopy<T>::Type Copy;

    virtual Copy GetValue() const = 0;
};

} // namespace Core
} // namespace Zolva
