#pragma once

#include <type_traits>

namespace Zolva {
namespace Core {

// The type of an independent copy of a value of type T, as handed out by value factories: the value itself for
// plain values, a new[] text for a text (freed with delete[]), a clone for an object reference (freed with
// delete). The caller owns the two latter.
template <class T>
struct TValueCopy
{
    typedef T Type;
};

template <>
struct TValueCopy<const char*>
{
    typedef char* Type;
};

template <class T>
struct TValueCopy<T&>
{
    typedef typename std::remove_const<T>::type* Type;
};

} // namespace Core
} // namespace Zolva
