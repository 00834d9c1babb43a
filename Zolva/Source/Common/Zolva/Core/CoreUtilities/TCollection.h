#pragma once

#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace CoreUtilities {

// A fixed-size list owning heap-allocated elements of class Impl through an array of pointers, shown through
// Interface (IVector or IConstVector of Item, a base of Impl). The count is fixed at construction; the owner may
// replace an element with SetElement. Not copyable (the elements are owned). Index rules as IConstVector. Not
// synchronised.
template <class Impl, class Item, class Interface = Zolva::Containers::IVector<Item>>
class TCollection : public Interface
{
public:
    // Element i is a copy of items[i] when items is given, else a default-constructed Impl.
    explicit TCollection(int count = 0, const Impl* items = nullptr) : m_ppItems(nullptr), m_Count(0)
    {
        if (count <= 0)
            return;
        m_ppItems = new Impl*[count];
        for (int i = 0; i < count; ++i)
            m_ppItems[i] = items ? new Impl(items[i]) : new Impl();
        m_Count = count;
    }

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // Deletes every element in ascending order, then the pointer array.
    ~TCollection() override
    {
        for (int i = 0; i < m_Count; ++i)
            delete m_ppItems[i];
        delete[] m_ppItems;
        m_ppItems = nullptr;
        m_Count = 0;
    }

    int GetCount() const override { return m_Count; }
    const Item& GetItem(int index) const override { return *m_ppItems[index]; }
    // Overrides the writable GetItem when Interface is an IVector.
    virtual Item& GetItem(int index) { return *m_ppItems[index]; }

    Impl* GetElement(int index) const { return m_ppItems[index]; }

    // Deletes the element at index (unless it is the new one) and takes ownership of the new one.
    void SetElement(int index, Impl* element)
    {
        if (m_ppItems[index] != element)
            delete m_ppItems[index];
        m_ppItems[index] = element;
    }

private:
    Impl** m_ppItems;
    int m_Count;
};

} // namespace CoreUtilities
} // namespace Zolva
