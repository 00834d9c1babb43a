/*
 * Every change of storage here goes through Allocate, which expects the empty state left by Free
 * or by the constructors' initialisers. The zero-writing methods work in place on the samples that
 * are there, and on an empty ring they write nothing.
 */
#include "Zolva/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include "Zolva/Math/SweptHistories/SweptHistory.h"

#include <algorithm>
#include <new>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

int RingSize(int n)
{
    return n > 0 ? Zolva::Math::SweptHistory::GetRingSize(n) : 0;
}

} // namespace

CCircularAudioBuffer::CCircularAudioBuffer(int n) : m_Samples(nullptr), m_Size(0), m_Mask(0), m_Position(0)
{
    if (Allocate(RingSize(n)))
        Clear();
}

CCircularAudioBuffer::CCircularAudioBuffer(const CCircularAudioBuffer& other)
    : m_Samples(nullptr), m_Size(0), m_Mask(0), m_Position(0)
{
    *this = other;
}

CCircularAudioBuffer& CCircularAudioBuffer::operator=(const CCircularAudioBuffer& other)
{
    if (this == &other)
        return *this;
    Free();
    if (!Allocate(other.m_Size))
        return *this;
    std::copy(other.m_Samples, other.m_Samples + other.m_Size, m_Samples);
    m_Position = other.m_Position;
    return *this;
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
    Free();
}

bool CCircularAudioBuffer::SetSize(int n)
{
    if (m_Size >= n)
        return false;
    // Free resets the position, so it is saved first; it stays a valid index because the new ring
    // is larger than the old one.
    const int position = m_Position;
    Free();
    if (!Allocate(RingSize(n)))
        return true;
    m_Position = position;
    return false;
}

void CCircularAudioBuffer::Clear()
{
    std::fill(m_Samples, m_Samples + m_Size, 0.0f);
}

void CCircularAudioBuffer::WriteZeros(int n)
{
    if (n <= 0)
        return;
    if (n > m_Size)
    {
        Clear();
        m_Position = 0;
        return;
    }
    // At most two runs: up to the end of the ring, then from its start.
    const int first = std::min(n, m_Size - m_Position);
    // For example, size 8, position 6 and n = 5 clear indices 6 and 7, then 0 to 2, and leave the
    // position at 11 & 7 = 3.
    std::fill(m_Samples + m_Position, m_Samples + m_Position + first, 0.0f);
    std::fill(m_Samples, m_Samples + (n - first), 0.0f);
    m_Position = (m_Position + n) & m_Mask;
}

bool CCircularAudioBuffer::Allocate(int size)
{
    if (size > 0)
        m_Samples = new (std::nothrow) float[size];
    // A null pointer means either a failed allocation or a request for 0 samples; only the former
    // is a failure, and both leave size and mask 0.
    if (!m_Samples)
        return size == 0;
    m_Size = size;
    m_Mask = size - 1;
    return true;
}

void CCircularAudioBuffer::Free()
{
    delete[] m_Samples;
    m_Samples = nullptr;
    m_Size = 0;
    m_Mask = 0;
    m_Position = 0;
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
