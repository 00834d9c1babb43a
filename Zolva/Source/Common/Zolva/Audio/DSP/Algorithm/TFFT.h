#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The work areas of RealFFT for one transform length, owned by the object: the table (T values) and the work
// integers. Its count is the transform length. Clients call SetCount when the length changes (at initialisation or
// set-up, never per block: it allocates), then pass GetCount(), GetWorkIntegers() and GetTable() to RealFFT for any
// number of transforms of that length; the first of them builds the tables. A copy copies the length and both work
// areas, so it transforms without rebuilding. Only TFFT<double> is used.
template <class T>
class TFFT : public virtual Zolva::Containers::ICount
{
public:
    TFFT() : m_Size(0) {}

    int GetCount() const override { return m_Size; }

    // The same length again changes nothing. Another length (a negative one counts as 0) sizes the work integers
    // to (int)sqrtf(n) + 2 entries and the table to n values, giving memory back when they shrink, and sets work
    // integer 0 to 0, so the next transform of any length rebuilds its tables.
    void SetCount(int n) override
    {
        if (n < 0)
            n = 0;
        if (n == m_Size)
            return;
        m_Size = n;
        m_WorkIntegers.Resize(static_cast<int>(std::sqrt(static_cast<float>(n))) + 2, true);
        m_Table.Resize(n, true);
        m_WorkIntegers[0] = 0;
    }

    T* GetTable() { return m_Table.GetData(); }
    const T* GetTable() const { return m_Table.GetData(); }
    int* GetWorkIntegers() { return m_WorkIntegers.GetData(); }
    const int* GetWorkIntegers() const { return m_WorkIntegers.GetData(); }
    // The sizes of the work areas, in values.
    int GetTableSize() const { return m_Table.GetCount(); }
    int GetWorkIntegersSize() const { return m_WorkIntegers.GetCount(); }

private:
    int m_Size;
    Zolva::Core::TDynamicVector<T> m_Table;
    Zolva::Core::TDynamicVector<int> m_WorkIntegers;
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
