#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"

namespace Zolva {
namespace Containers {

// A value list read through pointers: value i is the object behind pointer i, as R (a const reference to T).
// The owner sizes the pointer vector and fills it; the pointed-to objects belong to someone else and must
// outlive their use here; the destructor frees the pointer storage only. Not synchronised.
template <class T, class R = const T&>
class TPointersValueVector : public virtual IConstValueVector<R>
{
public:
    typedef Zolva::Core::TNCDynamicVector<T*> Pointers;

    explicit TPointersValueVector(int count = 0) : m_Pointers(count) {}

    int GetCount() const override { return m_Pointers.GetCount(); }
    R GetValue(int index) const override { return *m_Pointers[index]; }

    Pointers& GetPointers() { return m_Pointers; }
    const Pointers& GetPointers() const { return m_Pointers; }

private:
    Pointers m_Pointers;
};

} // namespace Containers
} // namespace Zolva
