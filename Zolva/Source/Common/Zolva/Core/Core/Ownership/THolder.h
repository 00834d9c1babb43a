#pragma once

namespace Zolva {
namespace Core {

// A base class that holds one object of type T by value. Listed before the other bases of a class, it constructs
// the object before them, so that a later base can be handed a reference to it in the constructor's initialiser
// list. The holder is copied and assigned with its object.
template <class T>
class THolder
{
protected:
    THolder() : m_Held() {}
    explicit THolder(const T& held) : m_Held(held) {}

    T& GetHeld() { return m_Held; }
    const T& GetHeld() const { return m_Held; }

    T m_Held;
};

} // namespace Core
} // namespace Zolva
