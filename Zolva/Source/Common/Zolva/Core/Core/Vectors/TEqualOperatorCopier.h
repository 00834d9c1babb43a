#pragma once

namespace Zolva {
namespace Core {

// Copies runs of elements one by one with their assignment operator, in ascending index order.
class TEqualOperatorCopier
{
public:
    template <class T>
    static void Copy(T* destination, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
            destination[i] = source[i];
    }
};

} // namespace Core
} // namespace Zolva
