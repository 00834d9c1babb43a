/*
 * Holds one value of a kind chosen at run time, either as a raw byte array or, for KindObject, as
 * a nested in-memory data object. The setters replace the value and its kind together, while the
 * getters and comparisons answer only when the kind matches. WriteTo passes the value to a stream
 * as its own type under a given name; Serialize stores the buffer itself as a "type" and "value"
 * pair, which DeSerialize checks before accepting. The buffer owns its bytes and nested object,
 * but only borrows the context it hands to new nested objects.
 */
#include "Zolva/Core/Serialization/CDataBuffer.h"

#include "Zolva/Core/Serialization/DataBufferBytes.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/CMemDataObject.h"
#include "Zolva/Core/Serialization/CMemDataObjectWriter.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <cstring>

namespace Zolva {
namespace Serialization {

const char* const CDataBuffer::TypeId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

namespace {

// The byte count a scalar kind requires; 0 for the kinds without a fixed size.
unsigned FixedSize(int kind)
{
    // WriteTo and DeSerialize both compare the stored size with this result, so a new scalar kind
    // needs a case here as well as in the switch of WriteTo.
    switch (kind)
    {
    case CDataBuffer::KindBool:
        return 1;
    case CDataBuffer::KindInt:
    case CDataBuffer::KindFloat:
        return 4;
    case CDataBuffer::KindDouble:
    case CDataBuffer::KindInt64:
        return 8;
    case CDataBuffer::KindObject:
        return CDataBuffer::ObjectSize;
    default:
        return 0;
    }
}

using DataBufferBytes::CopyBytes;

} // namespace

// The bytes start zeroed, but the kind is KindNone, so GetString and GetData refuse them and
// WriteTo writes nothing until a value is set.
CDataBuffer::CDataBuffer(unsigned size, const Zolva::Containers::IConstNamedAttributes* context)
    : m_Size(size), m_Kind(KindNone), m_pBytes(size ? new unsigned char[size]() : nullptr), m_pObject(nullptr),
      m_pContext(context)
{
}

CDataBuffer::~CDataBuffer()
{
    Free();
}

// Leaves m_Kind as it was. Callers set the kind next, and DeSerialize uses the old one as its
// starting value. The context is not deleted, as the buffer does not own it.
void CDataBuffer::Free()
{
    delete[] m_pBytes;
    m_pBytes = nullptr;
    delete m_pObject;
    m_pObject = nullptr;
    m_Size = 0;
}

bool CDataBuffer::StoreBytes(int kind, const void* bytes, unsigned size)
{
    // Copy before freeing: the bytes may be this buffer's own.
    unsigned char* copy = CopyBytes(bytes, size);
    Free();
    m_pBytes = copy;
    // Keeps the rule that a buffer without bytes has size 0.
    m_Size = copy ? size : 0;
    m_Kind = kind;
    return true;
}

template <class T>
bool CDataBuffer::GetScalar(int kind, T& value) const
{
    return DataBufferBytes::ReadScalar(m_Kind, m_Size, m_pBytes, kind, value);
}

// Compares values, not bytes: for floating-point kinds 0.0 equals -0.0, and a NaN equals nothing,
// itself included. stored has no initial value, so it may be read only after GetScalar succeeds,
// which the order of the && ensures.
template <class T>
bool CDataBuffer::EqualsScalar(int kind, const T& value) const
{
    T stored;
    return GetScalar(kind, stored) && stored == value;
}

bool CDataBuffer::GetBool(bool& value) const
{
    if (m_Kind != KindBool || m_Size != 1 || !m_pBytes)
        return false;
    // Any non-zero byte counts as true, so a deserialised byte of 2 reads the same as 1.
    value = m_pBytes[0] != 0;
    return true;
}

bool CDataBuffer::GetInt(int& value) const
{
    return GetScalar(KindInt, value);
}

bool CDataBuffer::GetInt64(int64_t& value) const
{
    return GetScalar(KindInt64, value);
}

bool CDataBuffer::GetFloat(float& value) const
{
    return GetScalar(KindFloat, value);
}

bool CDataBuffer::GetDouble(double& value) const
{
    return GetScalar(KindDouble, value);
}

bool CDataBuffer::GetString(char*& text) const
{
    if (m_Kind != KindString)
        return false;
    // The caller gets a separate array, to be freed with delete[]; later changes to this buffer do
    // not affect it.
    text = reinterpret_cast<char*>(CopyBytes(m_pBytes, m_Size));
    return true;
}

bool CDataBuffer::GetData(void*& data, unsigned& size) const
{
    if (m_Kind != KindData)
        return false;
    data = CopyBytes(m_pBytes, m_Size);
    size = data ? m_Size : 0;
    return true;
}

bool CDataBuffer::GetData(void*& data, int& size) const
{
    unsigned length = 0;
    if (!GetData(data, length))
        return false;
    size = static_cast<int>(length);
    return true;
}

// Fills memory the caller provides instead of allocating. Overload resolution picks this version
// for a const pointer or a temporary; a plain void* variable with an unsigned size picks the
// allocating one.
bool CDataBuffer::GetData(void* const& buffer, unsigned& size) const
{
    return m_Kind == KindData && DataBufferBytes::ReadIntoBuffer(m_pBytes, m_Size, buffer, size);
}

bool CDataBuffer::GetObject(IDeSerialize& object) const
{
    if (m_Kind != KindObject || !m_pObject || m_Size == 0)
        return false;
    return object.DeSerialize(*m_pObject);
}

bool CDataBuffer::SetBool(const bool& value)
{
    const unsigned char byte = value ? 1 : 0;
    return StoreBytes(KindBool, &byte, 1);
}

bool CDataBuffer::SetInt(const int& value)
{
    return StoreBytes(KindInt, &value, sizeof(value));
}

bool CDataBuffer::SetInt64(const int64_t& value)
{
    return StoreBytes(KindInt64, &value, sizeof(value));
}

bool CDataBuffer::SetFloat(const float& value)
{
    return StoreBytes(KindFloat, &value, sizeof(value));
}

bool CDataBuffer::SetDouble(const double& value)
{
    return StoreBytes(KindDouble, &value, sizeof(value));
}

bool CDataBuffer::SetString(const char* text)
{
    // The terminator is stored too: "ab" takes 3 bytes. The comparison and WriteTo need it, since
    // they pass the bytes on as a C string.
    return StoreBytes(KindString, text, text ? static_cast<unsigned>(std::strlen(text) + 1) : 0);
}

bool CDataBuffer::SetData(const void* data, unsigned size)
{
    return StoreBytes(KindData, data, data ? size : 0);
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    // Serialise before freeing: the object may be this buffer's own nested object.
    CMemDataObject* nested = new CMemDataObject(m_pContext);
    // A failed Serialize does not restore the old value: the buffer still becomes KindObject with
    // whatever was written, and only the result reports the failure.
    const bool result = object.Serialize(*nested);
    Free();
    m_pObject = nested;
    m_Size = ObjectSize;
    m_Kind = KindObject;
    return result;
}

bool CDataBuffer::EqualsBool(const bool& value) const
{
    bool stored = false;
    return GetBool(stored) && stored == value;
}

bool CDataBuffer::EqualsInt(const int& value) const
{
    return EqualsScalar(KindInt, value);
}

bool CDataBuffer::EqualsInt64(const int64_t& value) const
{
    return EqualsScalar(KindInt64, value);
}

bool CDataBuffer::EqualsFloat(const float& value) const
{
    return EqualsScalar(KindFloat, value);
}

bool CDataBuffer::EqualsDouble(const double& value) const
{
    return EqualsScalar(KindDouble, value);
}

bool CDataBuffer::EqualsString(const char* text) const
{
    if (m_Kind != KindString)
        return false;
    // A stored null string equals only null, not "". When bytes are held, a null text is compared
    // as "".
    if (!m_pBytes)
        return !text;
    return std::strcmp(reinterpret_cast<const char*>(m_pBytes), text ? text : "") == 0;
}

bool CDataBuffer::EqualsData(const void* data, unsigned size) const
{
    if (m_Kind != KindData)
        return false;
    // Two null pointers are equal whatever size the caller passes.
    if (!m_pBytes && !data)
        return true;
    const unsigned stored = m_pBytes ? m_Size : 0;
    if (stored != size)
        return false;
    if (size == 0)
        return true;
    // Sizes are equal and non-zero here, so bytes are held; only the caller's pointer can still be
    // null.
    return data && std::memcmp(m_pBytes, data, size) == 0;
}

bool CDataBuffer::WriteTo(IWriteDataStream& stream, const char* name) const
{
    if (m_Kind == KindNone)
        return false;
    if (m_Kind == KindData)
        return stream.WriteData(name, m_pBytes, m_pBytes ? m_Size : 0);
    if (m_Kind == KindString)
        return stream.WriteString(name, reinterpret_cast<const char*>(m_pBytes));
    if (m_Kind == KindObject)
    {
        if (!m_pObject || m_Size != ObjectSize)
            return false;
        // The adapter lets the stream write the nested object as if it were the original
        // serialisable object.
        CMemDataObjectWriter writer(m_pObject);
        return stream.WriteObject(name, writer);
    }
    // Past this check the array has exactly the size of its kind, so the copies below stay inside
    // it. They use memcpy because a byte array may not be read directly as another type.
    if (!m_pBytes || m_Size != FixedSize(m_Kind))
        return false;
    switch (m_Kind)
    {
    case KindBool:
        return stream.WriteBool(name, m_pBytes[0] != 0);
    case KindInt:
    {
        int value;
        std::memcpy(&value, m_pBytes, sizeof(value));
        return stream.WriteInt(name, value);
    }
    case KindFloat:
    {
        float value;
        std::memcpy(&value, m_pBytes, sizeof(value));
        return stream.WriteFloat(name, value);
    }
    case KindDouble:
    {
        double value;
        std::memcpy(&value, m_pBytes, sizeof(value));
        return stream.WriteDouble(name, value);
    }
    case KindInt64:
    {
        int64_t value;
        std::memcpy(&value, m_pBytes, sizeof(value));
        return stream.WriteInt64(name, value);
    }
    default:
        return false;
    }
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    // Scalars go out as their raw memory, so an int becomes KindInt plus 4 bytes in the byte order
    // of the machine. The value is written even if the type fails.
    const bool typeWritten = stream.WriteInt("type", m_Kind);
    bool valueWritten;
    if (m_Kind == KindObject)
    {
        if (m_pObject)
            valueWritten = stream.WriteObject("value", *m_pObject);
        else
        {
            const CMemDataObject empty(m_pContext);
            valueWritten = stream.WriteObject("value", empty);
        }
    }
    else
        valueWritten = stream.WriteData("value", m_pBytes, m_pBytes ? m_Size : 0);
    return typeWritten && valueWritten;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    Free();
    // If the stream has no type, the previous kind stays in force for reading the value, though
    // the result is then false.
    int kind = m_Kind;
    const bool typeRead = stream.ReadInt("type", kind);
    if (kind < KindObject || kind > KindInt64)
    {
        m_Kind = KindNone;
        return false;
    }
    m_Kind = kind;

    if (kind == KindObject)
    {
        CMemDataObject* nested = new CMemDataObject(m_pContext);
        const bool read = stream.ReadObject("value", *nested);
        // An incremental stream may supply only part of the object, so what was read is kept even
        // though the result is false.
        if (read || stream.IsIncremental())
        {
            m_pObject = nested;
            m_Size = ObjectSize;
        }
        else
        {
            delete nested;
            m_Kind = KindNone;
        }
        return read && typeRead;
    }

    void* data = nullptr;
    unsigned size = 0;
    if (!stream.ReadData("value", data, size))
    {
        m_Kind = KindNone;
        return false;
    }
    // The buffer takes over the array from ReadData, so every path from here must store it or free
    // it with delete[].
    unsigned char* bytes = static_cast<unsigned char*>(data);
    if (!bytes || size == 0)
    {
        delete[] bytes;
        bytes = nullptr;
        size = 0;
    }
    const unsigned fixed = FixedSize(kind);
    // Scalars need their exact size, so an int with 3 bytes or none is refused. A string must be
    // empty or end in 0: the bytes of "ab" pass with the terminator and fail without it. Otherwise
    // strcmp could run past the array. Plain data may have any size.
    const bool fits = fixed ? size == fixed : (kind != KindString || size == 0 || bytes[size - 1] == 0);
    if (!fits)
    {
        delete[] bytes;
        m_Kind = KindNone;
        return false;
    }
    m_pBytes = bytes;
    m_Size = size;
    return typeRead;
}

const char* CDataBuffer::GetTypeId() const
{
    return TypeId;
}

} // namespace Serialization
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pName = "Serialization::CDataBuffer";
// Must stay the same text as TypeId, or GetTypeId and the type information would report different
// ids for this class.
template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

// The registered factory calls new CDataBuffer(), so the constructor must remain callable without
// arguments.
template <>
bool TStaticFactory<Zolva::Serialization::CDataBuffer, Zolva::Serialization::CDataBuffer>::registered =
    TStaticFactory<Zolva::Serialization::CDataBuffer, Zolva::Serialization::CDataBuffer>::Register();

} // namespace Runtime
} // namespace Zolva
