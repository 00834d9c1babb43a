#pragma once

namespace Zolva {
namespace Core {

// Evaluation rule of a TLookupTable that interpolates linearly between the two samples around the position. T is
// the sample type, X the position type. The samples lie in the storage from index 0, followed by one guard element
// that repeats the last sample, so the last sample reads a neighbour without a range test. Holds no data; all
// members are static, reentrant, and allocate and lock nothing.
template <class T, class X>
class TLinearInterpolator
{
public:
    // Storage elements beyond the samples, and the storage index of sample 0.
    static constexpr int GuardCount = 1;
    static constexpr int FirstSample = 0;

    // The value at `position`, which the table has clamped to [0, count - 1]; count >= 1. At position count - 1 the
    // guard is read with weight 0. The index is bounded by the last sample as well, so a position that rounding
    // carried past it reads no element outside the storage.
    static T GetValue(const T* elements, X position, int count)
    {
        int k = static_cast<int>(position);
        if (k > count - 1)
            k = count - 1;
        const X t = position - static_cast<X>(k);
        return elements[k] + (elements[k + 1] - elements[k]) * t;
    }

    static void SetLeadingGuards(T*, T) {}
    // The guard after the last of `count` samples takes `value`.
    static void SetTrailingGuards(T* elements, int count, T value) { elements[count] = value; }
};

} // namespace Core
} // namespace Zolva
