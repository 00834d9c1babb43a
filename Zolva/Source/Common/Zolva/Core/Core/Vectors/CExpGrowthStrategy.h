#pragma once

#include <climits>

namespace Zolva {
namespace Core {

// Capacity policy of the string buffer: grows by half again and keeps capacities at multiples of four, so
// appending one character at a time costs amortised constant time. Computed without overflow: near the int
// range, growth stops at the largest multiple of four an int holds, and a count above that is its own capacity.
class CExpGrowthStrategy
{
public:
    static const int kMaxRoundedCapacity = INT_MAX - INT_MAX % 4;

    // Capacity for a requested count `count` when the current capacity is `capacity`. The vector replaces its
    // storage only when the answer is larger, or smaller with shrinking allowed. Never below the count.
    int GetCapacity(int count, int capacity) const
    {
        if (count > capacity)
        {
            if (count > kMaxRoundedCapacity)
                return count;
            const long long grown = (3LL * capacity) / 2;
            const long long wanted = count > grown ? count : grown;
            return RoundUp4(static_cast<int>(wanted < kMaxRoundedCapacity ? wanted : kMaxRoundedCapacity));
        }
        if (count < (2LL * capacity) / 3)
            return RoundUp4(count);
        return capacity;
    }

    // n rounded up to a multiple of four; 0 for n <= 0. n must not pass kMaxRoundedCapacity.
    static int RoundUp4(int n) { return n <= 0 ? 0 : ((n + 3) / 4) * 4; }
};

} // namespace Core
} // namespace Zolva
