#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Serialization/Memory/DataBufferBytes.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"

#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Serialization {

// The kind codes of the stream buffers' values (CDataBuffer, CIncrementalDataBuffer). They are stored in files as
// "type" and never change.
class CDataValueKinds
{
public:
    enum EKind
    {
        KindNone = -1,
        KindObject = 0,
        KindBool = 1,
        KindInt = 2,
        KindFloat = 3,
        KindDouble = 4,
        KindString = 5,
        KindData = 6,
        KindInt64 = 7
    };

    // The size every object buffer reports.
    static constexpr unsigned ObjectSize = 0xFFFFFFFFu;
};

// The one value holder behind the stream buffers: a kind code, a byte count and an owned copy of the value (a byte
// array, or a nested object of type Nested for an object). Numbers are kept in the machine's byte order. Getters
// answer true only when kind and size match the stored value, leaving the output untouched otherwise; setters
// free the old value, then store a copy of the new one and its kind. The holder owns its value; the context is not
// owned and is handed to the nested objects the owner creates. Not synchronised.
//
// Its members are instantiated once, beside Nested's definition (CDataBuffer.cpp, CIncrementalDataBuffer.cpp).
template <class Nested>
class TDataValue : public CDataValueKinds
{
public:
    // With a non-zero size a zeroed byte array of that size is allocated; the kind stays KindNone.
    explicit TDataValue(unsigned size = 0, const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    TDataValue(const TDataValue&) = delete;
    TDataValue& operator=(const TDataValue&) = delete;
    ~TDataValue();

    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetInt64(int64_t& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    // Kind string only; a new copy, or null for a stored null text.
    bool GetString(char*& text) const;
    // Kind data only; a new copy, or null and 0 for an empty block.
    bool GetData(void*& data, int& size) const;
    bool GetData(void*& data, unsigned& size) const;
    // Kind data only; the size-query and copy rules of IReadDataStream's caller-buffer ReadData.
    bool GetData(void* const& buffer, unsigned& size) const;
    // Lets the object read itself from the nested object; false without one.
    bool GetObject(IDeSerialize& object) const;

    // SetString(null) stores a null text (size 0); SetData with size 0 stores an empty block. True.
    bool SetBool(const bool& value);
    bool SetInt(const int& value);
    bool SetInt64(const int64_t& value);
    bool SetFloat(const float& value);
    bool SetDouble(const double& value);
    bool SetString(const char* text);
    bool SetData(const void* data, unsigned size);

    // True when kind and size match and the stored value equals the argument (integers bit for bit,
    // floating-point values by value).
    bool EqualsBool(const bool& value) const;
    bool EqualsInt(const int& value) const;
    bool EqualsInt64(const int64_t& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsDouble(const double& value) const;
    // A null argument equals a stored null text and, as the empty text, a stored "".
    bool EqualsString(const char* text) const;
    bool EqualsData(const void* data, unsigned size) const;
    // Same kind, same size and equal bytes, or both without data; object values are equal only when they hold
    // the same nested object.
    bool Equals(const TDataValue& other) const;

    // Takes over a nested object as the value (kind object; size ObjectSize, 0 for null).
    void AdoptObject(Nested* object);

    int GetKind() const { return m_Kind; }
    unsigned GetSize() const { return m_Size; }
    // The nested object of an object value, or null.
    const Nested* GetNestedObject() const { return m_Kind == KindObject ? m_pObject : nullptr; }

protected:
    void Free();
    bool StoreBytes(int kind, const void* bytes, unsigned size);

    unsigned m_Size;
    int m_Kind;
    // Exactly one of these holds the value: the bytes for the kinds 1 to 7, the nested object for kind 0.
    unsigned char* m_pBytes;
    Nested* m_pObject;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;

private:
    template <class T>
    bool GetScalar(int kind, T& value) const
    {
        return DataBufferBytes::ReadScalar(m_Kind, m_Size, m_pBytes, kind, value);
    }
    template <class T>
    bool EqualsScalar(int kind, const T& value) const
    {
        T stored;
        return GetScalar(kind, stored) && stored == value;
    }
};

template <class Nested>
TDataValue<Nested>::TDataValue(unsigned size, const Zolva::Containers::IConstNamedAttributes* context)
    : m_Size(size), m_Kind(KindNone), m_pBytes(size ? new unsigned char[size]() : nullptr), m_pObject(nullptr),
      m_pContext(context)
{
}

template <class Nested>
TDataValue<Nested>::~TDataValue()
{
    Free();
}

template <class Nested>
void TDataValue<Nested>::Free()
{
    delete[] m_pBytes;
    m_pBytes = nullptr;
    delete m_pObject;
    m_pObject = nullptr;
    m_Size = 0;
}

template <class Nested>
bool TDataValue<Nested>::StoreBytes(int kind, const void* bytes, unsigned size)
{
    // Copy before freeing: the bytes may be this value's own.
    unsigned char* copy = DataBufferBytes::CopyBytes(bytes, size);
    Free();
    m_pBytes = copy;
    m_Size = copy ? size : 0;
    m_Kind = kind;
    return true;
}

template <class Nested>
bool TDataValue<Nested>::GetBool(bool& value) const
{
    if (m_Kind != KindBool || m_Size != 1 || !m_pBytes)
        return false;
    value = m_pBytes[0] != 0;
    return true;
}

template <class Nested>
bool TDataValue<Nested>::GetInt(int& value) const
{
    return GetScalar(KindInt, value);
}

template <class Nested>
bool TDataValue<Nested>::GetInt64(int64_t& value) const
{
    return GetScalar(KindInt64, value);
}

template <class Nested>
bool TDataValue<Nested>::GetFloat(float& value) const
{
    return GetScalar(KindFloat, value);
}

template <class Nested>
bool TDataValue<Nested>::GetDouble(double& value) const
{
    return GetScalar(KindDouble, value);
}

template <class Nested>
bool TDataValue<Nested>::GetString(char*& text) const
{
    if (m_Kind != KindString)
        return false;
    text = reinterpret_cast<char*>(DataBufferBytes::CopyBytes(m_pBytes, m_Size));
    return true;
}

template <class Nested>
bool TDataValue<Nested>::GetData(void*& data, unsigned& size) const
{
    if (m_Kind != KindData)
        return false;
    data = DataBufferBytes::CopyBytes(m_pBytes, m_Size);
    size = data ? m_Size : 0;
    return true;
}

template <class Nested>
bool TDataValue<Nested>::GetData(void*& data, int& size) const
{
    unsigned length = 0;
    if (!GetData(data, length))
        return false;
    size = static_cast<int>(length);
    return true;
}

template <class Nested>
bool TDataValue<Nested>::GetData(void* const& buffer, unsigned& size) const
{
    return m_Kind == KindData && DataBufferBytes::ReadIntoBuffer(m_pBytes, m_Size, buffer, size);
}

template <class Nested>
bool TDataValue<Nested>::GetObject(IDeSerialize& object) const
{
    if (m_Kind != KindObject || !m_pObject || m_Size == 0)
        return false;
    return object.DeSerialize(*m_pObject);
}

template <class Nested>
bool TDataValue<Nested>::SetBool(const bool& value)
{
    const unsigned char byte = value ? 1 : 0;
    return StoreBytes(KindBool, &byte, 1);
}

template <class Nested>
bool TDataValue<Nested>::SetInt(const int& value)
{
    return StoreBytes(KindInt, &value, sizeof(value));
}

template <class Nested>
bool TDataValue<Nested>::SetInt64(const int64_t& value)
{
    return StoreBytes(KindInt64, &value, sizeof(value));
}

template <class Nested>
bool TDataValue<Nested>::SetFloat(const float& value)
{
    return StoreBytes(KindFloat, &value, sizeof(value));
}

template <class Nested>
bool TDataValue<Nested>::SetDouble(const double& value)
{
    return StoreBytes(KindDouble, &value, sizeof(value));
}

template <class Nested>
bool TDataValue<Nested>::SetString(const char* text)
{
    return StoreBytes(KindString, text, text ? static_cast<unsigned>(std::strlen(text) + 1) : 0);
}

template <class Nested>
bool TDataValue<Nested>::SetData(const void* data, unsigned size)
{
    return StoreBytes(KindData, data, data ? size : 0);
}

template <class Nested>
bool TDataValue<Nested>::EqualsBool(const bool& value) const
{
    bool stored = false;
    return GetBool(stored) && stored == value;
}

template <class Nested>
bool TDataValue<Nested>::EqualsInt(const int& value) const
{
    return EqualsScalar(KindInt, value);
}

template <class Nested>
bool TDataValue<Nested>::EqualsInt64(const int64_t& value) const
{
    return EqualsScalar(KindInt64, value);
}

template <class Nested>
bool TDataValue<Nested>::EqualsFloat(const float& value) const
{
    return EqualsScalar(KindFloat, value);
}

template <class Nested>
bool TDataValue<Nested>::EqualsDouble(const double& value) const
{
    return EqualsScalar(KindDouble, value);
}

template <class Nested>
bool TDataValue<Nested>::EqualsString(const char* text) const
{
    if (m_Kind != KindString)
        return false;
    if (!m_pBytes)
        return !text;
    return std::strcmp(reinterpret_cast<const char*>(m_pBytes), text ? text : "") == 0;
}

template <class Nested>
bool TDataValue<Nested>::EqualsData(const void* data, unsigned size) const
{
    if (m_Kind != KindData)
        return false;
    if (!m_pBytes && !data)
        return true;
    const unsigned stored = m_pBytes ? m_Size : 0;
    if (stored != size)
        return false;
    if (size == 0)
        return true;
    return data && std::memcmp(m_pBytes, data, size) == 0;
}

template <class Nested>
bool TDataValue<Nested>::Equals(const TDataValue& other) const
{
    if (m_Kind != other.m_Kind || m_Size != other.m_Size)
        return false;
    if (m_Kind == KindObject)
        return m_pObject == other.m_pObject;
    if (!m_pBytes || !other.m_pBytes)
        return !m_pBytes && !other.m_pBytes;
    return std::memcmp(m_pBytes, other.m_pBytes, m_Size) == 0;
}

template <class Nested>
void TDataValue<Nested>::AdoptObject(Nested* object)
{
    Free();
    m_pObject = object;
    m_Size = object ? ObjectSize : 0;
    m_Kind = KindObject;
}

} // namespace Serialization
} // namespace Zolva
