#pragma once

#include <utility>

namespace Zolva {
namespace Core {

// Converter of adapters and iterators: an element seen as the requested interface (a reference to one of the
// element's bases).
struct TIdentityConverter
{
    template <class To, class From>
    static To Convert(From&& from)
    {
        return std::forward<From>(from);
    }
};

} // namespace Core
} // namespace Zolva
