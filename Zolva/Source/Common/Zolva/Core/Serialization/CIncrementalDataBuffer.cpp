/*
 * Holds a single typed value as owned raw bytes or an owned nested state, and answers reads and
 * comparisons against it. Numbers, texts and blocks enter through StoreBytes and objects through
 * AdoptObject; both put the new value in place of the old and set the kind, which decides the
 * getters and comparisons that will answer. SetObject also compares while it serialises, by
 * linking the new nested state to a previous one for the length of that call.
 */
#include "Zolva/Core/Serialization/CIncrementalDataBuffer.h"

#include "Zolva/Core/Serialization/DataBufferBytes.h"

#include "Zolva/Core/Serialization/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/ISerialize.h"

#include <cstring>

namespace Zolva {
namespace Serialization {

namespace {

using DataBufferBytes::CopyBytes;

} // namespace

CIncrementalDataBuffer::CIncrementalDataBuffer(unsigned size, const Zolva::Containers::IConstNamedAttributes* context)
    : m_Size(size), m_Kind(KindNone), m_pBytes(size ? new unsigned char[size]() : nullptr), m_pObject(nullptr),
      m_pContext(context)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer()
{
    Free();
}

// Leaves m_Kind as it was, so a caller that goes on using the buffer must set the kind itself.
// Nulling both pointers matters because the next value fills only one of them: an int stored after
// an object must not leave the old state reachable.
void CIncrementalDataBuffer::Free()
{
    delete[] m_pBytes;
    m_pBytes = nullptr;
    delete m_pObject;
    m_pObject = nullptr;
    m_Size = 0;
}

bool CIncrementalDataBuffer::StoreBytes(int kind, const void* bytes, unsigned size)
{
    // Copy before freeing: the bytes may be this buffer's own.
    unsigned char* copy = CopyBytes(bytes, size);
    Free();
    m_pBytes = copy;
    // Size and pointer stay in step: without a copy the size is 0, whatever was passed in.
    m_Size = copy ? size : 0;
    m_Kind = kind;
    return true;
}

template <class T>
bool CIncrementalDataBuffer::GetScalar(int kind, T& value) const
{
    return DataBufferBytes::ReadScalar(m_Kind, m_Size, m_pBytes, kind, value);
}

template <class T>
bool CIncrementalDataBuffer::EqualsScalar(int kind, const T& value) const
{
    // Left uninitialised on purpose; the && below reads it only after GetScalar has filled it.
    T stored;
    return GetScalar(kind, stored) && stored == value;
}

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
    if (m_Kind != KindBool || m_Size != 1 || !m_pBytes)
        return false;
    // Any non-zero byte counts as true, so a stored 2 reads the same as a stored 1.
    value = m_pBytes[0] != 0;
    return true;
}

bool CIncrementalDataBuffer::GetInt(int& value) const
{
    return GetScalar(KindInt, value);
}

bool CIncrementalDataBuffer::GetInt64(int64_t& value) const
{
    return GetScalar(KindInt64, value);
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
    return GetScalar(KindFloat, value);
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
    return GetScalar(KindDouble, value);
}

bool CIncrementalDataBuffer::GetString(char*& text) const
{
    if (m_Kind != KindString)
        return false;
    text = reinterpret_cast<char*>(CopyBytes(m_pBytes, m_Size));
    return true;
}

bool CIncrementalDataBuffer::GetData(void*& data, unsigned& size) const
{
    if (m_Kind != KindData)
        return false;
    data = CopyBytes(m_pBytes, m_Size);
    size = data ? m_Size : 0;
    return true;
}

bool CIncrementalDataBuffer::GetData(void*& data, int& size) const
{
    // Goes through a local so that the caller's size stays untouched when the kind is wrong.
    unsigned length = 0;
    if (!GetData(data, length))
        return false;
    size = static_cast<int>(length);
    return true;
}

bool CIncrementalDataBuffer::GetData(void* const& buffer, unsigned& size) const
{
    return m_Kind == KindData && DataBufferBytes::ReadIntoBuffer(m_pBytes, m_Size, buffer, size);
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
    if (m_Kind != KindObject || !m_pObject || m_Size == 0)
        return false;
    return object.DeSerialize(*m_pObject);
}

const CIncrementalMemDataObject* CIncrementalDataBuffer::GetNestedObject() const
{
    return m_Kind == KindObject ? m_pObject : nullptr;
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    const unsigned char byte = value ? 1 : 0;
    return StoreBytes(KindBool, &byte, 1);
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    return StoreBytes(KindInt, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetInt64(const int64_t& value)
{
    return StoreBytes(KindInt64, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    return StoreBytes(KindFloat, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    return StoreBytes(KindDouble, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
    // The terminating zero is part of the stored size: "abc" takes 4 bytes and "" takes 1, which
    // keeps the empty text distinct from a null text with 0.
    return StoreBytes(KindString, text, text ? static_cast<unsigned>(std::strlen(text) + 1) : 0);
}

bool CIncrementalDataBuffer::SetData(const void* data, unsigned size)
{
    return StoreBytes(KindData, data, data ? size : 0);
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
    // A buffer that adopted a null state has kind object but size 0, and counts as having no
    // previous state.
    const CIncrementalMemDataObject* previousNested =
        previous && previous->m_Kind == KindObject && previous->m_Size != 0 ? previous->m_pObject : nullptr;
    // Serialise before freeing: the object may be this buffer's own nested state.
    CIncrementalMemDataObject* nested = new CIncrementalMemDataObject(previousNested, false, m_pContext);
    const bool result = object.Serialize(*nested);
    // Asked while the link to the previous state still stands.
    unchanged = nested->IsUnchanged();
    // The link served the comparisons only; the previous state may go before this one.
    nested->SetPrevious(nullptr);
    // Stored even when Serialize answered false; the caller learns of that through the result. If
    // `previous` is this very buffer, its old state is deleted here, after the last comparison.
    AdoptObject(nested);
    return result;
}

// Ownership passes to this buffer, which deletes the state in Free. A null object leaves kind
// object with size 0, which GetObject refuses.
void CIncrementalDataBuffer::AdoptObject(CIncrementalMemDataObject* object)
{
    Free();
    m_pObject = object;
    m_Size = object ? ObjectSize : 0;
    m_Kind = KindObject;
}

bool CIncrementalDataBuffer::EqualsBool(const bool& value) const
{
    bool stored = false;
    return GetBool(stored) && stored == value;
}

bool CIncrementalDataBuffer::EqualsInt(const int& value) const
{
    return EqualsScalar(KindInt, value);
}

bool CIncrementalDataBuffer::EqualsInt64(const int64_t& value) const
{
    return EqualsScalar(KindInt64, value);
}

bool CIncrementalDataBuffer::EqualsFloat(const float& value) const
{
    return EqualsScalar(KindFloat, value);
}

bool CIncrementalDataBuffer::EqualsDouble(const double& value) const
{
    return EqualsScalar(KindDouble, value);
}

bool CIncrementalDataBuffer::EqualsString(const char* text) const
{
    if (m_Kind != KindString)
        return false;
    // A stored null text equals only a null argument, not "". The reverse differs: a null argument
    // also matches a stored "" through the comparison below.
    if (!m_pBytes)
        return !text;
    return std::strcmp(reinterpret_cast<const char*>(m_pBytes), text ? text : "") == 0;
}

bool CIncrementalDataBuffer::EqualsData(const void* data, unsigned size) const
{
    if (m_Kind != KindData)
        return false;
    // Two absent blocks are equal whatever size is passed, just as SetData stores null data with
    // size 0.
    if (!m_pBytes && !data)
        return true;
    const unsigned stored = m_pBytes ? m_Size : 0;
    if (stored != size)
        return false;
    // Decided before looking at `data`, so an empty block matches a null or non-null pointer of
    // size 0, and memcmp gets no null pointer.
    if (size == 0)
        return true;
    return data && std::memcmp(m_pBytes, data, size) == 0;
}

bool CIncrementalDataBuffer::Equals(const CIncrementalDataBuffer& other) const
{
    if (m_Kind != other.m_Kind || m_Size != other.m_Size)
        return false;
    // Objects are compared by identity and must be handled before memcmp, since their size is the
    // ObjectSize marker and not a byte count.
    if (m_Kind == KindObject)
        return m_pObject == other.m_pObject;
    if (!m_pBytes || !other.m_pBytes)
        return !m_pBytes && !other.m_pBytes;
    // Compares bytes, unlike EqualsFloat and EqualsDouble: 0.0 and -0.0 differ here although they
    // are equal by value.
    return std::memcmp(m_pBytes, other.m_pBytes, m_Size) == 0;
}

} // namespace Serialization
} // namespace Zolva
