#pragma once

#include <utility>

namespace Zolva {
namespace Core {

// Holds one object of type T by value, for a class that must build the object before one of its other bases
// refers to it: derive from TRefHolder first, and the held object is constructed before the later bases and
// destroyed after them. The number N tells two holders of the same type apart when a class needs both. Copying
// is left out: the bases that refer to the held object would keep referring to the original. Thread of the
// owner.
template <class T, int N>
class TRefHolder
{
public:
    // Constructs the held object from the arguments.
    template <class... Args>
    explicit TRefHolder(Args&&... args) : m_Held(std::forward<Args>(args)...)
    {
    }
    virtual ~TRefHolder() {}

    TRefHolder(const TRefHolder&) = delete;
    TRefHolder& operator=(const TRefHolder&) = delete;

    T& GetHeld() { return m_Held; }
    const T& GetHeld() const { return m_Held; }

protected:
    T m_Held;
};

} // namespace Core
} // namespace Zolva
