#pragma once

namespace Zolva {
namespace Core {

// Evaluation rule of a TLookupTable that takes the sample nearest to the position; a position exactly halfway
// between two samples takes the upper one. T is the sample type, X the position type. The samples lie in the
// storage from index 0 and need no guard elements. Holds no data; all members are static, reentrant, and
// allocate and lock nothing.
template <class T, class X>
class TNearestInterpolator
{
public:
    // Storage elements beyond the samples, and the storage index of sample 0.
    static constexpr int GuardCount = 0;
    static constexpr int FirstSample = 0;

    // The value at `position`, which the table has clamped to [0, count - 1]; count >= 1. The index is bounded by
    // the last sample as well, so a position that rounding carried past it reads no element outside the storage.
    static T GetValue(const T* elements, X position, int count)
    {
        int k = static_cast<int>(position + X(0.5));
        if (k > count - 1)
            k = count - 1;
        return elements[k];
    }

    static void SetLeadingGuards(T*, T) {}
    static void SetTrailingGuards(T*, int, T) {}
};

} // namespace Core
} // namespace Zolva
