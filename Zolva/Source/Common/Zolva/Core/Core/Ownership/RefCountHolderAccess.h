#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Ownership/OwnedPtr.h"

#include <type_traits>

namespace Zolva {
namespace Core {

// How a reference-counted item reads the value of T out of its holder H: a CCharString gives its text; an
// OwnedPtr gives its object, by reference when T is a reference type and as the pointer otherwise.
template <class T, class H>
struct RefCountHolderAccess;

template <>
struct RefCountHolderAccess<const char*, CCharString>
{
    static const char* Get(const CCharString& holder) { return holder.GetString(); }
};

template <class T, class X>
struct RefCountHolderAccess<T, OwnedPtr<X>>
{
    static T Get(const OwnedPtr<X>& holder)
    {
        if constexpr (std::is_reference<T>::value)
            return *holder.Get();
        else
            return holder.Get();
    }
};

} // namespace Core
} // namespace Zolva
