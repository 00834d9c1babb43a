#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"

namespace Zolva {
namespace Containers {

// The concatenation of two value lists of type V (lists of values T): the first source's values, then the
// second's. The first source's count is asked on every access. The sources are not owned and must outlive the
// mux; a missing (null) source counts as empty. Not synchronised.
template <class T, class V = IConstValueVector<T>>
class TConstValueVectorMux : public virtual IConstValueVector<T>
{
public:
    TConstValueVectorMux() : m_pFirst(nullptr), m_pSecond(nullptr) {}
    TConstValueVectorMux(const V* first, const V* second) : m_pFirst(first), m_pSecond(second) {}

    int GetCount() const override { return CountOf(m_pFirst) + CountOf(m_pSecond); }

    T GetValue(int index) const override
    {
        const int firstCount = CountOf(m_pFirst);
        if (index < firstCount)
            return m_pFirst->GetValue(index);
        return m_pSecond->GetValue(index - firstCount);
    }

    // Rebinds both sources.
    void SetSources(const V* first, const V* second)
    {
        m_pFirst = first;
        m_pSecond = second;
    }

    const V* GetFirst() const { return m_pFirst; }
    const V* GetSecond() const { return m_pSecond; }

private:
    static int CountOf(const V* source) { return source ? source->GetCount() : 0; }

    const V* m_pFirst;
    const V* m_pSecond;
};

} // namespace Containers
} // namespace Zolva
