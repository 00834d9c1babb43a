#pragma once

#include "Zolva/Core/Containers/IIterator.h"
#include "Zolva/Core/Containers/TStdIteratorWalk.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

namespace Zolva {
namespace Containers {

// An IIterator over a standard-style container (a std::list or a Boost.Unordered hash map); the Converter turns
// the current position into the element seen as T. Starts with no current element; MoveToNext at the end stays
// at the end. A hash map is walked in its node order. The container is not owned and must not change (other
// than through the elements) while the iterator is used.
template <class T, class Container, class Converter = Zolva::Core::TPointerToRefConverter>
class TStdIterator : public TStdIteratorWalk<IIterator<T>, Container, typename Container::iterator>
{
    typedef TStdIteratorWalk<IIterator<T>, Container, typename Container::iterator> Walk;

public:
    explicit TStdIterator(Container* container) : Walk(container) {}

    const T& GetCurrent() const override { return Converter::template Convert<const T&>(this->m_Current); }
    T& GetCurrent() override { return Converter::template Convert<T&>(this->m_Current); }
};

} // namespace Containers
} // namespace Zolva
