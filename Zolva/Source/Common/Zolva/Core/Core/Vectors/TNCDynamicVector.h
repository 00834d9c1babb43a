#pragma once

#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"

namespace Zolva {
namespace Core {

// Resizable array whose elements are never copied: when the storage is replaced, every slot of the new
// storage is default-constructed and the old elements are discarded. All `capacity` slots are live objects,
// also those at and beyond the count. Indexing does no range test. Not synchronised: a vector shared
// between threads is guarded by its owner.
template <class T, class G = CStepGrowthStrategy>
class TNCDynamicVector
{
public:
    explicit TNCDynamicVector(int count = 0)
    {
        if (count > 0)
        {
            m_pData = new T[count]();
            m_Count = count;
            m_Capacity = count;
        }
    }

    virtual ~TNCDynamicVector() { Free(); }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    // Sets the count; the capacity follows the growth strategy. Storage is given back only with `shrink`.
    virtual void Resize(int count, bool shrink = true) { ResizeDiscarding(count, shrink); }

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }
    T& operator[](int index) { return m_pData[index]; }
    const T& operator[](int index) const { return m_pData[index]; }
    T& GetAt(int index) { return m_pData[index]; }
    const T& GetAt(int index) const { return m_pData[index]; }
    bool IsEmpty() const { return m_Count == 0; }
    void Clear(bool shrink = true) { Resize(0, shrink); }
    const G& GetGrowthStrategy() const { return m_Growth; }

    // Takes over storage allocated with new[] holding `capacity` constructed elements, `count` of them in use;
    // the current storage is freed.
    void AdoptStorage(T* data, int count, int capacity)
    {
        delete[] m_pData;
        m_pData = data;
        m_Count = data ? count : 0;
        m_Capacity = data ? capacity : 0;
    }

    // Hands the storage (possibly null) to the caller, who frees it with delete[]; the vector is left empty.
    T* ReleaseStorage()
    {
        T* data = m_pData;
        m_pData = nullptr;
        m_Count = 0;
        m_Capacity = 0;
        return data;
    }

protected:
    // The capacity to move to, or -1 when the storage stays.
    int NewCapacity(int count, bool shrink) const
    {
        const int capacity = m_Growth.GetCapacity(count, m_Capacity);
        if (capacity > m_Capacity || (capacity < m_Capacity && shrink))
            return capacity;
        return -1;
    }

    void ResizeDiscarding(int count, bool shrink)
    {
        m_Count = count;
        const int capacity = NewCapacity(count, shrink);
        if (capacity < 0)
            return;
        T* data = capacity > 0 ? new T[capacity]() : nullptr;
        delete[] m_pData;
        m_pData = data;
        m_Capacity = capacity;
    }

    // Installs new storage of `capacity` slots; the caller has filled it.
    void Install(T* data, int capacity)
    {
        delete[] m_pData;
        m_pData = data;
        m_Capacity = capacity;
    }

    void SetCountOnly(int count) { m_Count = count; }

private:
    void Free()
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    T* m_pData = nullptr;
    int m_Count = 0;
    int m_Capacity = 0;
    G m_Growth;
};

} // namespace Core
} // namespace Zolva
