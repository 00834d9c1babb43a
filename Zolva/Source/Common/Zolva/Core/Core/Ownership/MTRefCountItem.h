#pragma once

#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/Core/Core/Ownership/RefCountHolderAccess.h"

#include <atomic>
#include <utility>

namespace Zolva {
namespace Core {

// A reference-counted value shared between threads: like RefCountItem, but AddRef and Release may be called
// from any thread (atomic add with a full barrier); only the Release that brings the count to 0 deletes the
// item. Neither blocks or allocates. The held value is only read while shared.
template <class T, class H>
class MTRefCountItem : public IRefCountItem<T>
{
public:
    // The holder is built from the arguments (a text for CCharString, or a new[] text and true to adopt it; an
    // object pointer for OwnedPtr).
    template <class... U>
    explicit MTRefCountItem(U&&... holderArguments)
        : m_Holder(std::forward<U>(holderArguments)...), m_Count(1)
    {
    }

    MTRefCountItem(const MTRefCountItem&) = delete;
    MTRefCountItem& operator=(const MTRefCountItem&) = delete;

    void AddRef() override { m_Count.fetch_add(1, std::memory_order_seq_cst); }

    void Release() override
    {
        if (m_Count.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }

    int GetRefCount() const override { return m_Count.load(std::memory_order_seq_cst); }
    T Get() const override { return RefCountHolderAccess<T, H>::Get(m_Holder); }

protected:
    ~MTRefCountItem() override {}

private:
    H m_Holder;
    std::atomic<int> m_Count;
};

} // namespace Core
} // namespace Zolva
