#pragma once

namespace Zolva {
namespace Core {

// Converter of adapters and iterators: an ownership holder (TOwnership) seen as a reference to what it holds.
// The holder must hold an object.
struct TOwnershipToRefConverter
{
    template <class To, class From>
    static To Convert(From& from)
    {
        return *from.Get();
    }
};

} // namespace Core
} // namespace Zolva
