#pragma once

#include <utility>

namespace Zolva {
namespace Core {

// Converter of value adapters and iterators: the value unchanged.
struct TValueIdentityConverter
{
    template <class To, class From>
    static To Convert(From&& from)
    {
        return static_cast<To>(std::forward<From>(from));
    }
};

} // namespace Core
} // namespace Zolva
