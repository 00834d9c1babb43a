#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Containers/TConstVectorMux.h"

namespace Zolva {
namespace Containers {

// The writable concatenation of two lists of type V (writable lists of T); same rules as TConstVectorMux. It
// keeps the two sources a second time for its writable side; Swap exchanges both pairs.
template <class T, class V = IVector<T>>
class TVectorMux : public TConstVectorMux<T, V>, public virtual IVector<T>
{
    typedef TConstVectorMux<T, V> Base;

public:
    TVectorMux() : m_pFirst(nullptr), m_pSecond(nullptr) {}
    TVectorMux(V* first, V* second) : Base(first, second), m_pFirst(first), m_pSecond(second) {}

    void Swap() override
    {
        Base::Swap();
        V* first = m_pFirst;
        m_pFirst = m_pSecond;
        m_pSecond = first;
    }

    using Base::GetItem;
    T& GetItem(int index) override
    {
        const int firstCount = Base::CountOf(m_pFirst);
        if (index < firstCount)
            return m_pFirst->GetItem(index);
        return m_pSecond->GetItem(index - firstCount);
    }

private:
    V* m_pFirst;
    V* m_pSecond;
};

} // namespace Containers
} // namespace Zolva
