#pragma once

#include "Zolva/Core/Core/Ownership/IRefCountItem.h"

namespace Zolva {
namespace Core {

// A smart pointer to a reference-counted item: holds one reference of its own. Taking an item (construction,
// copy, assignment) adds a reference to the new item before releasing the old one, so assigning a pointer to
// itself keeps the item alive; destruction releases. The element type of value vectors of counted items. The
// pointer object itself is not synchronised; the item's count is as safe as the item makes it.
template <class T>
class RefCountItemPtr
{
public:
    typedef IRefCountItem<T> Item;

    RefCountItemPtr() : m_pItem(nullptr) {}

    // Adds a reference of this pointer's own; the caller keeps its reference.
    RefCountItemPtr(Item* item) : m_pItem(nullptr) { Assign(item); }

    RefCountItemPtr(const RefCountItemPtr& other) : m_pItem(nullptr) { Assign(other.m_pItem); }

    ~RefCountItemPtr()
    {
        if (m_pItem)
            m_pItem->Release();
    }

    RefCountItemPtr& operator=(const RefCountItemPtr& other)
    {
        Assign(other.m_pItem);
        return *this;
    }

    RefCountItemPtr& operator=(Item* item)
    {
        Assign(item);
        return *this;
    }

    Item* Get() const { return m_pItem; }
    Item* operator->() const { return m_pItem; }
    Item& operator*() const { return *m_pItem; }
    explicit operator bool() const { return m_pItem != nullptr; }

    bool operator==(const RefCountItemPtr& other) const { return m_pItem == other.m_pItem; }
    bool operator!=(const RefCountItemPtr& other) const { return m_pItem != other.m_pItem; }

private:
    void Assign(Item* item)
    {
        if (item)
            item->AddRef();
        if (m_pItem)
            m_pItem->Release();
        m_pItem = item;
    }

    Item* m_pItem;
};

} // namespace Core
} // namespace Zolva
