#pragma once

#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/Core/Core/Ownership/RefCountHolderAccess.h"

#include <utility>

namespace Zolva {
namespace Core {

// A reference-counted value for one thread: holder H (a CCharString for T = const char*, or an OwnedPtr whose
// object is deleted with the item) and a plain integer count. Created with new, count 1, held by its creator;
// the Release that brings the count to 0 deletes the item, its holder and so the held value.
template <class T, class H>
class RefCountItem : public IRefCountItem<T>
{
public:
    // The holder is built from the argument (a text for CCharString, an object pointer for OwnedPtr).
    template <class U>
    explicit RefCountItem(U&& holderArgument) : m_Holder(std::forward<U>(holderArgument)), m_Count(1)
    {
    }

    RefCountItem(const RefCountItem&) = delete;
    RefCountItem& operator=(const RefCountItem&) = delete;

    void AddRef() override { ++m_Count; }

    void Release() override
    {
        if (--m_Count == 0)
            delete this;
    }

    int GetRefCount() const override { return m_Count; }
    T Get() const override { return RefCountHolderAccess<T, H>::Get(m_Holder); }

protected:
    ~RefCountItem() override {}

private:
    H m_Holder;
    int m_Count;
};

} // namespace Core
} // namespace Zolva
