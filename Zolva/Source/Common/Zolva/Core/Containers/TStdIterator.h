#pragma once

#include "Zolva/Core/Containers/IIterator.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

namespace Zolva {
namespace Containers {

// An IIterator over a standard-style container (a std::list or a Boost.Unordered hash map); the Converter turns
// the current position into the element seen as T. Starts with no current element; MoveToNext at the end stays
// at the end. A hash map is walked in its node order. The container is not owned and must not change (other
// than through the elements) while the iterator is used.
template <class T, class Container, class Converter = Zolva::Core::TPointerToRefConverter>
class TStdIterator : public virtual IIterator<T>
{
public:
    explicit TStdIterator(Container* container) : m_pContainer(container), m_AtEnd(true) {}

    bool IsAtEnd() const override { return m_AtEnd; }
    void MoveToEnd() override { m_AtEnd = true; }

    void MoveToFirst() override
    {
        m_AtEnd = !m_pContainer || m_pContainer->begin() == m_pContainer->end();
        if (!m_AtEnd)
            m_Current = m_pContainer->begin();
    }

    void MoveToNext() override
    {
        if (m_AtEnd)
            return;
        ++m_Current;
        m_AtEnd = m_Current == m_pContainer->end();
    }

    const T& GetCurrent() const override { return Converter::template Convert<const T&>(m_Current); }
    T& GetCurrent() override { return Converter::template Convert<T&>(m_Current); }

protected:
    Container* m_pContainer;
    typename Container::iterator m_Current;
    bool m_AtEnd;
};

} // namespace Containers
} // namespace Zolva
