#pragma once

namespace Zolva {
namespace Core {

// Converter of adapters and iterators: a stored pointer (or a container position) seen as a reference to what
// it points at.
struct TPointerToRefConverter
{
    template <class To, class From>
    static To Convert(const From& from)
    {
        return *from;
    }
};

} // namespace Core
} // namespace Zolva
