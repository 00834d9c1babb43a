#pragma once

namespace Zolva {
namespace Containers {

// Converter of map iterators: the key at the current position.
struct TMapKeyConverter
{
    template <class To, class From>
    static To Convert(const From& position)
    {
        return position->first;
    }
};

} // namespace Containers
} // namespace Zolva
