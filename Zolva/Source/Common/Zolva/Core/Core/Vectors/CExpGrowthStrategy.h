#pragma once

namespace Zolva {
namespace Core {

// Capacity policy of the string buffer: grows by half again and keeps capacities at multiples of four, so
// appending one character at a time costs amortised constant time.
class CExpGrowthStrategy
{
public:
    // Capacity for a requested count `count` when the current capacity is `capacity`. The vector replaces its
    // storage only when the answer is larger, or smaller with shrinking allowed.
    int GetCapacity(int count, int capacity) const
    {
        if (count > capacity)
        {
            const int grown = (3 * capacity) / 2;
            return RoundUp4(count > grown ? count : grown);
        }
        if (count < (2 * capacity) / 3)
            return RoundUp4(count);
        return capacity;
    }

    static int RoundUp4(int n) { return n <= 0 ? 0 : ((n + 3) / 4) * 4; }
};

} // namespace Core
} // namespace Zolva
