#pragma once

#include "Zolva/Core/Core/Values/TIdentityConverter.h"

namespace Zolva {
namespace Containers {

// Converter of map iterators: the mapped value at the current position, passed through the Inner converter
// (TIdentityConverter: the value itself; TPointerToRefConverter: the object a stored pointer points at;
// TOwnershipToRefConverter: the object a stored holder holds).
template <class Inner = Zolva::Core::TIdentityConverter>
struct TMappedValueConverter
{
    template <class To, class From>
    static To Convert(const From& position)
    {
        return Inner::template Convert<To>(position->second);
    }
};

} // namespace Containers
} // namespace Zolva
