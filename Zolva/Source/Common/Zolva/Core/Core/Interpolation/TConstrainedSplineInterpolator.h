#pragma once

namespace Zolva {
namespace Core {

// Evaluation rule of a TLookupTable: a cubic Hermite segment between the two samples around the position, whose
// slopes are limited by the neighbouring samples, so the curve never overshoots a sampled peak or dip. The slope at
// a sample (per sample step) is 2 * a * b / (a + b) for the differences a and b to its two neighbours when they
// have the same sign and neither is 0, and 0 otherwise.
//
// T is the sample type, X the position type. Sample i lies in storage element i + 1; element 0 repeats the first
// sample and the two elements after the last sample repeat it, so the curve continues flat at both ends (slope 0
// at the first and the last sample) and no range test is needed. Holds no data; all members are static,
// reentrant, and allocate and lock nothing.
template <class T, class X>
class TConstrainedSplineInterpolator
{
public:
    // Storage elements beyond the samples, and the storage index of sample 0.
    static constexpr int GuardCount = 3;
    static constexpr int FirstSample = 1;

    // The value at `position`, which the table has clamped to [0, count - 1]; count >= 1. The index is bounded by
    // the last sample as well, so a position that rounding carried past it reads no element outside the storage.
    static T GetValue(const T* elements, X position, int count)
    {
        const X c = position + X(1);
        int k = static_cast<int>(c);
        if (k > count)
            k = count;
        const X t = c - static_cast<X>(k);
        const T y0 = elements[k - 1];
        const T y1 = elements[k];
        const T y2 = elements[k + 1];
        const T y3 = elements[k + 2];
        const T twoThirds = static_cast<T>(2.0 / 3.0);

        const T d = y2 - y1;
        const T p = (y3 - y2) * d;
        const T o = p > T(0) ? p * twoThirds / (y3 - y1) : T(0);
        const T q = (y1 - y0) * d;
        const T u = q > T(0) ? q * twoThirds / (y2 - y0) : T(0);
        const T w = T(-2) * u - o + d;
        const T a = T(2) * o + u - d - w;
        return y1 + ((d - T(3) * w - a) * t + t * t * (a * t + T(3) * w));
    }

    // Element 0, before the first sample, takes `value`.
    static void SetLeadingGuards(T* elements, T value) { elements[0] = value; }
    // The two elements after the last of `count` samples take `value`.
    static void SetTrailingGuards(T* elements, int count, T value)
    {
        elements[count + 1] = value;
        elements[count + 2] = value;
    }
};

} // namespace Core
} // namespace Zolva
