#pragma once

namespace Zolva {
namespace Core {

// Capacity policy of the framework's lists: grows by at least `step` and shrinks to exactly the count. Every
// vector of the system uses a step of 1, so lists are sized once and filled in place rather than appended to.
class CStepGrowthStrategy
{
public:
    explicit CStepGrowthStrategy(int step = 1) : m_Step(step) {}

    int GetCapacity(int count, int capacity) const
    {
        if (count > capacity)
            return count > capacity + m_Step ? count : capacity + m_Step;
        if (count < capacity - m_Step)
            return count;
        return capacity;
    }

    int GetStep() const { return m_Step; }

private:
    int m_Step;
};

} // namespace Core
} // namespace Zolva
