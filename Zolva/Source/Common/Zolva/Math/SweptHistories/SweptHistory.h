#pragma once

// The ring rules shared by the swept histories (CSweptValues, CSweptCurvesFunction): ring sizing and the search of
// the interval of time stamps around an argument. The ring has a power-of-two size N and addresses its slots through
// mask = N - 1; the point k steps older than the newest lies in slot (currentIndex - k) & mask, for k from 0 to
// pointsCount - 1, and the time stamps of these points increase strictly from the oldest to the newest.

#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TEqualOperatorCopier.h"

namespace Zolva {
namespace Math {
namespace SweptHistory {

// The slots of a ring (time stamps, values, curves), grown in steps and copied element by element.
template <class T>
using TRing = Zolva::Core::TDynamicVector<T, Zolva::Core::CStepGrowthStrategy, Zolva::Core::TEqualOperatorCopier>;

// The largest ring.
const int MaxRingSize = 1 << 30;

// The ring size for a requested count n: n itself when it is a power of two and at least 2, otherwise 2^b with b
// the number of binary digits of n (0 gives 1, 1 gives 2, 3 gives 4, 5 gives 8, 1000 gives 1024). A negative
// count counts as 0; the size is at most MaxRingSize.
inline int GetRingSize(int n)
{
    if (n <= 0)
        return 1;
    if (n >= MaxRingSize)
        return MaxRingSize;
    if (n >= 2 && (n & (n - 1)) == 0)
        return n;
    int size = 1;
    while (size <= n)
        size <<= 1;
    return size;
}

inline bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Finds the position k (a plain integer, reduced by the mask only to address a slot) of the older end of the
// interval [times[k & mask], times[(k + 1) & mask]] that holds the time t = times[c & mask] + x, for x < 0 and
// n >= 2 valid points with the newest at position c. The search starts at the guess from the measured point rate
// (pointsPerSecond * x + 0.5, truncated toward zero, added to c), bounded to the valid intervals, walks forward while
// t lies after the position's time and then backward until it finds the interval. False when t lies before the
// oldest valid point (also for a NaN t). Constant steps for evenly spaced points; no allocation, no lock.
inline bool FindInterval(const double* times, int mask, int c, int n, double pointsPerSecond, double x, double t,
                         int& k)
{
    const int oldest = c - n + 1;
    const double guess = pointsPerSecond * x + 0.5;
    if (guess > -static_cast<double>(n))
        k = guess > 0.0 ? c : c + static_cast<int>(guess);
    else
        k = oldest;
    if (k < oldest)
        k = oldest;
    // The newest interval ends at c.
    if (k > c - 1)
        k = c - 1;
    while (k < c - 1 && t > times[k & mask])
        ++k;
    while (k > c - n)
    {
        if (t >= times[k & mask])
            return true;
        --k;
    }
    return false;
}

} // namespace SweptHistory
} // namespace Math
} // namespace Zolva
