#pragma once

namespace Zolva {
namespace Core {

// A pointer that is not owned, as a vector element: null when default-constructed, copied as the address.
template <class T>
class WrappedPtr
{
public:
    WrappedPtr() : m_pObject(nullptr) {}
    WrappedPtr(T* object) : m_pObject(object) {}

    WrappedPtr& operator=(T* object)
    {
        m_pObject = object;
        return *this;
    }

    T* Get() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    T* operator->() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

    bool operator==(const WrappedPtr& other) const { return m_pObject == other.m_pObject; }
    bool operator!=(const WrappedPtr& other) const { return m_pObject != other.m_pObject; }

private:
    T* m_pObject;
};

} // namespace Core
} // namespace Zolva
