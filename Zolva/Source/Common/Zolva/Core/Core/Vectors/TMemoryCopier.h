#pragma once

#include <cstring>

namespace Zolva {
namespace Core {

// Copies runs of plain data (char, int, float, double) with one block copy.
class TMemoryCopier
{
public:
    template <class T>
    static void Copy(T* destination, const T* source, int count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source), sizeof(T) * count);
    }
};

} // namespace Core
} // namespace Zolva
