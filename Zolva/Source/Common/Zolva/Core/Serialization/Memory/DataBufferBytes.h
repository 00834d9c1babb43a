#pragma once

#include <cstring>

namespace Zolva {
namespace Serialization {
namespace DataBufferBytes {

// Value handling shared by the stream buffers that keep a value as a kind code, a byte count and an owned byte
// array (CDataBuffer, CIncrementalDataBuffer).

// A new[] copy of `size` bytes, or null for no bytes; the caller frees it with delete[].
inline unsigned char* CopyBytes(const void* bytes, unsigned size)
{
    if (size == 0 || !bytes)
        return nullptr;
    unsigned char* copy = new unsigned char[size];
    std::memcpy(copy, bytes, size);
    return copy;
}

// The scalar at the start of bytes that are known to hold one.
template <class T>
T LoadScalar(const unsigned char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// Reads a fixed-size scalar stored under `wanted`; false when the kind or the size differs.
template <class T>
bool ReadScalar(int kind, unsigned size, const unsigned char* bytes, int wanted, T& value)
{
    if (kind != wanted || size != sizeof(T) || !bytes)
        return false;
    value = LoadScalar<T>(bytes);
    return true;
}

// Copies stored data into a caller's buffer of `size` bytes; a null buffer asks for the size only. A buffer that
// is too small answers false and reports the size needed.
inline bool ReadIntoBuffer(const unsigned char* bytes, unsigned storedSize, void* buffer, unsigned& size)
{
    const unsigned stored = bytes ? storedSize : 0;
    if (!buffer)
    {
        size = stored;
        return true;
    }
    if (size < stored)
    {
        size = stored;
        return false;
    }
    if (stored)
        std::memcpy(buffer, bytes, stored);
    size = stored;
    return true;
}

} // namespace DataBufferBytes
} // namespace Serialization
} // namespace Zolva
