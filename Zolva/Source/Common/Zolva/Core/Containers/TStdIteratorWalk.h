#pragma once

namespace Zolva {
namespace Containers {

// The walk that the iterators over standard-style containers share (TStdConstIterator, TStdConstValueIterator,
// TStdIterator): Interface is the iterator interface they implement, Container the container as they see it
// (const for the read-only ones) and Position its iterator type. Starts with no current element; MoveToNext at the
// end stays at the end. The container is not owned and must not change while the iterator is used.
template <class Interface, class Container, class Position>
class TStdIteratorWalk : public virtual Interface
{
public:
    explicit TStdIteratorWalk(Container* container) : m_pContainer(container), m_AtEnd(true) {}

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

protected:
    Container* m_pContainer;
    Position m_Current;
    bool m_AtEnd;
};

} // namespace Containers
} // namespace Zolva
