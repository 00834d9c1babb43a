#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Containers/TStdIteratorWalk.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

namespace Zolva {
namespace Containers {

// An IConstValueIterator over a standard-style container; the Converter turns the current position into the
// value T (TPointerToRefConverter: the element itself; TMapKeyConverter: a map's key, as in name iterators).
// Starts with no current element; MoveToNext at the end stays at the end. A hash map is walked in its node
// order. The container is not owned and must not change while the iterator is used.
template <class T, class Container, class Converter = Zolva::Core::TPointerToRefConverter>
class TStdConstValueIterator
    : public TStdIteratorWalk<IConstValueIterator<T>, const Container, typename Container::const_iterator>
{
    typedef TStdIteratorWalk<IConstValueIterator<T>, const Container, typename Container::const_iterator> Walk;

public:
    explicit TStdConstValueIterator(const Container* container) : Walk(container) {}

    T GetCurrent() const override { return Converter::template Convert<T>(this->m_Current); }
};

} // namespace Containers
} // namespace Zolva
