#pragma once

#include "Zolva/Core/Core/Vectors/TEqualOperatorCopier.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"

#include <memory>

namespace Zolva {
namespace Core {

// The copyable vector: keeps the common prefix of its elements when the storage is replaced and copies
// element runs with the copier K. Resizing down without shrinking and back up within the capacity brings
// back the old values of the re-exposed elements.
template <class T, class G = CStepGrowthStrategy, class K = TEqualOperatorCopier>
class TDynamicVector : public TNCDynamicVector<T, G>
{
    typedef TNCDynamicVector<T, G> Base;

public:
    explicit TDynamicVector(int count = 0, const T* items = nullptr) : Base(count)
    {
        Base::ResizeDiscarding(count, true);
        if (items)
            for (int i = 0; i < count; ++i)
                (*this)[i] = items[i];
    }

    TDynamicVector(const TDynamicVector& other) : Base(other.GetCount()) { *this = other; }

    // Sets the count to the other's (replacing the storage, content discarded, whenever the capacity for
    // that count differs) and copies the other's elements.
    TDynamicVector& operator=(const TDynamicVector& other)
    {
        Assign(other, true);
        return *this;
    }

    // Sets the count to the other's and copies the other's elements. The storage is replaced (content
    // discarded) when it is too small, or, with `shrink`, whenever the capacity for that count differs;
    // otherwise it stays, and the copy allocates nothing.
    void Assign(const TDynamicVector& other, bool shrink)
    {
        if (this == &other)
            return;
        Base::ResizeDiscarding(other.GetCount(), shrink);
        K::Copy(this->GetData(), other.GetData(), other.GetCount());
    }

    // Makes room for `capacity` elements, keeping the count and the elements; never gives storage back.
    // Allocates only when the capacity grows, so that later resizes and assignments up to `capacity`
    // without shrinking allocate nothing.
    void Reserve(int capacity)
    {
        if (capacity <= this->GetCapacity())
            return;
        std::unique_ptr<T[]> data(new T[capacity]());
        K::Copy(data.get(), this->GetData(), this->GetCount());
        this->Install(data.release(), capacity);
    }

    void Resize(int count, bool shrink = true) override
    {
        const int oldCount = this->GetCount();
        this->SetCountOnly(count);
        const int capacity = this->NewCapacity(count, shrink);
        if (capacity < 0)
            return;
        if (capacity == 0)
        {
            this->Install(nullptr, 0);
            return;
        }
        std::unique_ptr<T[]> data(new T[capacity]());
        K::Copy(data.get(), this->GetData(), oldCount < capacity ? oldCount : capacity);
        this->Install(data.release(), capacity);
    }

    // Appends one element (count + 1, then assignment to the new last slot).
    void Add(const T& item)
    {
        const int count = this->GetCount();
        Resize(count + 1, false);
        (*this)[count] = item;
    }

    bool operator==(const TDynamicVector& other) const
    {
        if (this->GetCount() != other.GetCount())
            return false;
        for (int i = 0; i < this->GetCount(); ++i)
            if (!((*this)[i] == other[i]))
                return false;
        return true;
    }
    bool operator!=(const TDynamicVector& other) const { return !(*this == other); }
};

} // namespace Core
} // namespace Zolva
