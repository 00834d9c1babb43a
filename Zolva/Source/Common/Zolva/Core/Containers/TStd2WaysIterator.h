#pragma once

#include "Zolva/Core/Containers/I2WaysIterator.h"
#include "Zolva/Core/Containers/TStdIterator.h"

namespace Zolva {
namespace Containers {

// A writable iterator over a std::list that also walks backwards. MoveToPrevious before the first element, or at
// the end, leaves no current element. Same container rules as TStdIterator.
template <class T, class Container, class Converter = Zolva::Core::TPointerToRefConverter>
class TStd2WaysIterator : public TStdIterator<T, Container, Converter>, public virtual I2WaysIterator<T>
{
    typedef TStdIterator<T, Container, Converter> Base;

public:
    explicit TStd2WaysIterator(Container* container) : Base(container) {}

    void MoveToLast() override
    {
        this->m_AtEnd = !this->m_pContainer || this->m_pContainer->begin() == this->m_pContainer->end();
        if (!this->m_AtEnd)
        {
            this->m_Current = this->m_pContainer->end();
            --this->m_Current;
        }
    }

    void MoveToPrevious() override
    {
        if (this->m_AtEnd)
            return;
        if (this->m_Current == this->m_pContainer->begin())
            this->m_AtEnd = true;
        else
            --this->m_Current;
    }
};

} // namespace Containers
} // namespace Zolva
