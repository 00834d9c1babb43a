#pragma once

#include <new>

namespace Zolva {
namespace Core {

// A ring of T whose size is a power of two, so that every index wraps with one bitwise and: slot i of the ring is
// GetData()[i & GetMask()]. The owner reads and writes the slots directly and keeps its write position in the ring
// (GetPosition / SetPosition). A new ring holds one slot (size 1, mask 0, position 0).
//
// SetSize and copying allocate and run outside the audio thread; Clear and the accessors allocate nothing and lock
// nothing. Not synchronised: the owner never runs two operations at once.
template <class T>
class TCircularBuffer
{
public:
    // The largest ring SetSize builds (2^24 slots); a larger request is refused.
    static constexpr int kMaxSize = 1 << 24;

    TCircularBuffer() : m_pData(new T[1]()), m_Mask(0), m_Position(0), m_Size(1) {}

    // Same size, contents and position. When the copy of the slots cannot be allocated the copy is a new
    // one-slot ring.
    TCircularBuffer(const TCircularBuffer& other) : m_pData(nullptr), m_Mask(0), m_Position(0), m_Size(0)
    {
        CopyFrom(other);
    }

    TCircularBuffer& operator=(const TCircularBuffer& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    virtual int GetSize() const { return m_Size; }

    virtual ~TCircularBuffer() { delete[] m_pData; }

    // Sizes the ring for n slots: n itself when it is a power of two of at least 2, else the smallest power of two
    // above n (0 -> 1, 1 -> 2, 3 -> 4, 5 -> 8, 1000 -> 1024). When that differs from the size the slots are
    // replaced by new ones (contents undefined until Clear) and the position is kept within the new mask; an equal
    // size changes nothing. Answers false, with the ring unchanged, for a negative n, a size above kMaxSize or
    // slots that cannot be allocated.
    virtual bool SetSize(int n)
    {
        const int size = RoundSize(n);
        if (size <= 0)
            return false;
        if (size == m_Size)
            return true;
        T* data = new (std::nothrow) T[static_cast<unsigned>(size)];
        if (!data)
            return false;
        delete[] m_pData;
        m_pData = data;
        m_Size = size;
        m_Mask = size - 1;
        m_Position &= m_Mask;
        return true;
    }

    // Every slot T() (0 for numbers) and the position 0.
    void Clear()
    {
        for (int i = 0; i < m_Size; ++i)
            m_pData[i] = T();
        m_Position = 0;
    }

    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }
    int GetMask() const { return m_Mask; }
    int GetPosition() const { return m_Position; }
    // The position is taken within the mask.
    void SetPosition(int position) { m_Position = position & m_Mask; }

    // The size SetSize(n) gives: a power of two of at least 1; 0 when n is negative or the size would exceed
    // kMaxSize.
    static int RoundSize(int n)
    {
        if (n < 0 || n > kMaxSize)
            return 0;
        if (n >= 2 && (n & (n - 1)) == 0)
            return n;
        int size = 1;
        while (size <= n)
            size <<= 1;
        return size <= kMaxSize ? size : 0;
    }

private:
    void CopyFrom(const TCircularBuffer& other)
    {
        T* data = new (std::nothrow) T[static_cast<unsigned>(other.m_Size)];
        if (!data)
        {
            data = new T[1]();
            delete[] m_pData;
            m_pData = data;
            m_Size = 1;
            m_Mask = 0;
            m_Position = 0;
            return;
        }
        for (int i = 0; i < other.m_Size; ++i)
            data[i] = other.m_pData[i];
        delete[] m_pData;
        m_pData = data;
        m_Size = other.m_Size;
        m_Mask = other.m_Mask;
        m_Position = other.m_Position;
    }

    T* m_pData;
    int m_Mask;
    int m_Position;
    int m_Size;
};

} // namespace Core
} // namespace Zolva
