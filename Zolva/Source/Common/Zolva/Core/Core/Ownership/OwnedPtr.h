#pragma once

namespace Zolva {
namespace Core {

// The holder of a reference-counted item over an object: one pointer, deleted (through the object's virtual
// destructor, when it has one) with the holder. Not copyable.
template <class T>
class OwnedPtr
{
public:
    explicit OwnedPtr(T* object) : m_pObject(object) {}
    OwnedPtr(const OwnedPtr&) = delete;
    OwnedPtr& operator=(const OwnedPtr&) = delete;
    ~OwnedPtr() { delete m_pObject; }

    T* Get() const { return m_pObject; }

private:
    T* m_pObject;
};

} // namespace Core
} // namespace Zolva
