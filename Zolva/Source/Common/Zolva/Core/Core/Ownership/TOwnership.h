#pragma once

#include "Zolva/Core/Core/Ownership/IVoid.h"

namespace Zolva {
namespace Core {

// A pointer with an owned flag. The holder deletes the object (through its virtual destructor) only when it
// owns it: on destruction and when another object is set. Setting the object it already holds keeps that object
// alive. Not copyable (two holders would delete one object); moving hands the object and the flag over. Not
// synchronised.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    // Holds nothing.
    TOwnership() : m_pObject(nullptr), m_Owned(true) {}
    TOwnership(T* object, bool owned) : m_pObject(object), m_Owned(owned) {}

    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;

    TOwnership(TOwnership&& other) noexcept : m_pObject(other.m_pObject), m_Owned(other.m_Owned)
    {
        other.m_pObject = nullptr;
        other.m_Owned = true;
    }

    TOwnership& operator=(TOwnership&& other) noexcept
    {
        if (this != &other)
        {
            Set(other.m_pObject, other.m_Owned);
            other.m_pObject = nullptr;
            other.m_Owned = true;
        }
        return *this;
    }

    // Deletes an owned object, then owns nothing (null pointer, flag set).
    ~TOwnership() override { Set(nullptr, true); }

    void* GetVoid() override { return const_cast<void*>(static_cast<const void*>(m_pObject)); }
    const void* GetVoid() const override { return static_cast<const void*>(m_pObject); }

    T* Get() { return m_pObject; }
    const T* Get() const { return m_pObject; }
    T* operator->() { return m_pObject; }
    const T* operator->() const { return m_pObject; }
    bool IsOwned() const { return m_Owned; }

    // Deletes the current object first when it is owned and differs from the new one, then holds the new
    // object with the new flag.
    void Set(T* object, bool owned)
    {
        if (m_Owned && m_pObject && m_pObject != object)
            delete m_pObject;
        m_pObject = object;
        m_Owned = owned;
    }

    // Gives the object up without deleting it; the holder then owns nothing.
    T* Detach()
    {
        T* object = m_pObject;
        m_pObject = nullptr;
        m_Owned = true;
        return object;
    }

private:
    T* m_pObject;
    bool m_Owned;
};

} // namespace Core
} // namespace Zolva
