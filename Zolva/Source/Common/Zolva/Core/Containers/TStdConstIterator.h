#pragma once

#include "Zolva/Core/Containers/IConstIterator.h"
#include "Zolva/Core/Containers/TStdIteratorWalk.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

namespace Zolva {
namespace Containers {

// An IConstIterator over a standard-style container (a std::list or a Boost.Unordered hash map): the Converter
// turns the current position into the element seen as T (TPointerToRefConverter: the element itself;
// TMappedValueConverter: a map's mapped value). Starts with no current element; MoveToNext at the end stays at
// the end. A hash map is walked in its node order, neither sorted nor in insertion order. The container is not
// owned and must not change while the iterator is used.
template <class T, class Container, class Converter = Zolva::Core::TPointerToRefConverter>
class TStdConstIterator
    : public TStdIteratorWalk<IConstIterator<T>, const Container, typename Container::const_iterator>
{
    typedef TStdIteratorWalk<IConstIterator<T>, const Container, typename Container::const_iterator> Walk;

public:
    explicit TStdConstIterator(const Container* container) : Walk(container) {}

    const T& GetCurrent() const override { return Converter::template Convert<const T&>(this->m_Current); }
};

} // namespace Containers
} // namespace Zolva
