#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"

namespace Zolva {
namespace CoreUtilities {

// Hands the ownership of any object to an owner that keeps IDestroy objects: deletes the held object (through
// its virtual destructor, when it has one) in its own destructor; a null pointer is left alone. Not copyable.
template <class T>
class TDestroyAdapter : public Zolva::Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : m_pObject(object) {}
    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;
    ~TDestroyAdapter() override { delete m_pObject; }

    T* Get() const { return m_pObject; }

private:
    T* m_pObject;
};

} // namespace CoreUtilities
} // namespace Zolva
