#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace Zolva {
namespace Core {

// Plain array whose capacity is always exactly the largest count ever asked for: it never over-allocates,
// so every append beyond the capacity reallocates. With the keep-only-count flag (the default, and what the
// system uses) only the first `count` slots hold live elements; without it all `capacity` slots stay alive
// and keep their values beyond the count. The count and storage addresses point at this array's own fields
// so that owners can read the elements through them. Not synchronised.
template <class T>
class Array
{
public:
    explicit Array(bool keepOnlyCount = true) : m_KeepOnlyCount(keepOnlyCount) {}

    explicit Array(int count, bool keepOnlyCount = true) : m_KeepOnlyCount(keepOnlyCount) { Resize(count); }

    Array(const Array& other) : m_KeepOnlyCount(other.m_KeepOnlyCount) { CopyFrom(other); }

    Array& operator=(const Array& other)
    {
        if (this != &other)
        {
            Destroy();
            m_KeepOnlyCount = other.m_KeepOnlyCount;
            CopyFrom(other);
        }
        return *this;
    }

    ~Array() { Destroy(); }

    // New elements are value-initialised (zero for numbers).
    void Resize(int count) { ResizeImpl(count, nullptr); }

    // Every element that enters the count range gets `fill`.
    void Resize(int count, const T& fill) { ResizeImpl(count, &fill); }

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    bool KeepsOnlyCount() const { return m_KeepOnlyCount; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }
    T& operator[](int index) { return m_pData[index]; }
    const T& operator[](int index) const { return m_pData[index]; }

    // Addresses of this array's own count and storage-pointer fields.
    const int* GetCountAddress() const { return m_pCountAddress; }
    T* const* GetDataAddress() const { return m_pDataAddress; }

private:
    int Alive() const { return m_KeepOnlyCount ? m_Count : m_Capacity; }

    static T* Allocate(int count)
    {
        return count > 0 ? static_cast<T*>(::operator new(sizeof(T) * static_cast<std::size_t>(count))) : nullptr;
    }

    static void Construct(T* slot, const T* fill)
    {
        if (fill)
            new (slot) T(*fill);
        else
            new (slot) T();
    }

    void ResizeImpl(int count, const T* fill)
    {
        if (count < 0)
            count = 0;
        if (count == m_Count)
            return;
        if (count > m_Capacity)
        {
            const int alive = Alive();
            const int kept = alive < count ? alive : count;
            T* data = Allocate(count);
            int built = 0;
            try
            {
                for (; built < kept; ++built)
                    new (data + built) T(m_pData[built]);
                for (int i = kept; i < count; ++i, ++built)
                    Construct(data + i, fill);
            }
            catch (...)
            {
                for (int i = built - 1; i >= 0; --i)
                    data[i].~T();
                ::operator delete(data);
                throw;
            }
            if (fill)
                for (int i = m_Count; i < kept; ++i)
                    data[i] = *fill;
            for (int i = alive - 1; i >= 0; --i)
                m_pData[i].~T();
            ::operator delete(m_pData);
            m_pData = data;
            m_Capacity = count;
        }
        else if (m_KeepOnlyCount)
        {
            for (int i = m_Count - 1; i >= count; --i)
                m_pData[i].~T();
            for (int i = m_Count; i < count; ++i)
                Construct(m_pData + i, fill);
        }
        else if (fill)
        {
            for (int i = m_Count; i < count; ++i)
                m_pData[i] = *fill;
        }
        m_Count = count;
    }

    void CopyFrom(const Array& other)
    {
        const int alive = other.Alive();
        m_pData = Allocate(other.m_Capacity);
        int built = 0;
        try
        {
            for (; built < alive; ++built)
                new (m_pData + built) T(other.m_pData[built]);
        }
        catch (...)
        {
            for (int i = built - 1; i >= 0; --i)
                m_pData[i].~T();
            ::operator delete(m_pData);
            m_pData = nullptr;
            throw;
        }
        m_Capacity = other.m_Capacity;
        m_Count = other.m_Count;
    }

    void Destroy()
    {
        for (int i = Alive() - 1; i >= 0; --i)
            m_pData[i].~T();
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    int m_Capacity = 0;
    int m_Count = 0;
    bool m_KeepOnlyCount;
    T* m_pData = nullptr;
    int* m_pCountAddress = &m_Count;
    T** m_pDataAddress = &m_pData;
};

} // namespace Core
} // namespace Zolva
