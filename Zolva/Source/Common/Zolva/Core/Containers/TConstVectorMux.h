#pragma once

#include "Zolva/Core/Containers/IConstVector.h"

namespace Zolva {
namespace Containers {

// The concatenation of two lists of type V (lists of T): the first source's elements, then the second's. The
// first source's count is asked on every access, so a source that changes its count is seen at once. The
// sources are not owned and must outlive the mux; a missing (null) source counts as empty. Not synchronised.
template <class T, class V = IConstVector<T>>
class TConstVectorMux : public virtual IConstVector<T>
{
public:
    TConstVectorMux() : m_pFirst(nullptr), m_pSecond(nullptr) {}
    TConstVectorMux(const V* first, const V* second) : m_pFirst(first), m_pSecond(second) {}

    int GetCount() const override { return CountOf(m_pFirst) + CountOf(m_pSecond); }

    const T& GetItem(int index) const override
    {
        const int firstCount = CountOf(m_pFirst);
        if (index < firstCount)
            return m_pFirst->GetItem(index);
        return m_pSecond->GetItem(index - firstCount);
    }

    // Exchanges the two sources.
    virtual void Swap()
    {
        const V* first = m_pFirst;
        m_pFirst = m_pSecond;
        m_pSecond = first;
    }

    const V* GetFirst() const { return m_pFirst; }
    const V* GetSecond() const { return m_pSecond; }

protected:
    static int CountOf(const V* source) { return source ? source->GetCount() : 0; }

private:
    const V* m_pFirst;
    const V* m_pSecond;
};

} // namespace Containers
} // namespace Zolva
