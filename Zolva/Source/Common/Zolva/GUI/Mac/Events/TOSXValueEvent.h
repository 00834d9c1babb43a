#pragma once

#include "Zolva/GUI/Mac/Events/CDummyEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// An event that only carries a value (a position, a size, a rectangle) and no native message: the base of the
// position, size and open events, which answer the value through their interface's getter.
template <class Interface, class Value>
class TOSXValueEvent : public virtual Interface, public CDummyEvent
{
public:
    explicit TOSXValueEvent(const Value& value) : m_Value(value) {}

protected:
    const Value& GetValue() const { return m_Value; }

private:
    Value m_Value;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
