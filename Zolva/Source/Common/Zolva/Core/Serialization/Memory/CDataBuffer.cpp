/*
 * Holds one value together with its kind and moves it to and from named-key streams in two forms.
 * WriteTo stores the bare value under a key of the caller's choice, using the write operation of
 * its kind. Serialize instead stores a kind code beside the raw bytes, and DeSerialize rebuilds
 * the buffer from that pair. Raw bytes say nothing about their kind, so FixedSize supplies the
 * length that a number must have, both when reading the pair and before WriteTo loads a number.
 * Objects take a separate branch throughout, as they live in a nested CMemDataObject and not in
 * the byte array.
 */
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObjectWriter.h"
#include "Zolva/Core/Serialization/Memory/DataBufferBytes.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"


namespace Zolva {
namespace Serialization {

// The same id is repeated as s_pId at the end of the file; the two must stay equal.
const char* const CDataBuffer::TypeId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

namespace {

// The byte count a scalar kind requires; 0 for the kinds without a fixed size.
unsigned FixedSize(int kind)
{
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

} // namespace

CDataBuffer::CDataBuffer(unsigned size, const Zolva::Containers::IConstNamedAttributes* context)
    : TDataValue(size, context)
{
}

CDataBuffer::~CDataBuffer() {}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    // Serialise before freeing: the object may be this buffer's own nested object.
    CMemDataObject* nested = new CMemDataObject(m_pContext);
    const bool result = object.Serialize(*nested);
    // The nested level is adopted even when Serialize failed, so the buffer then holds whatever
    // was written up to that point and the caller learns of it from the result.
    AdoptObject(nested);
    return result;
}

bool CDataBuffer::WriteTo(IWriteDataStream& stream, const char* name) const
{
    if (m_Kind == KindNone)
        return false;
    if (m_Kind == KindData)
        return stream.WriteData(name, m_pBytes, m_pBytes ? m_Size : 0);
    // A stored null text reaches WriteString as null and so becomes the empty text in the stream;
    // Serialize keeps the difference by writing a block of size 0.
    if (m_Kind == KindString)
        return stream.WriteString(name, reinterpret_cast<const char*>(m_pBytes));
    if (m_Kind == KindObject)
    {
        if (!m_pObject || m_Size != ObjectSize)
            return false;
        CMemDataObjectWriter writer(m_pObject);
        return stream.WriteObject(name, writer);
    }
    // From here on the kinds are numbers, and LoadScalar reads the full width of its type, so the
    // array must exist and have exactly that length, for example 8 bytes for a double.
    if (!m_pBytes || m_Size != FixedSize(m_Kind))
        return false;
    switch (m_Kind)
    {
    case KindBool:
        return stream.WriteBool(name, m_pBytes[0] != 0);
    case KindInt:
        return stream.WriteInt(name, DataBufferBytes::LoadScalar<int>(m_pBytes));
    case KindFloat:
        return stream.WriteFloat(name, DataBufferBytes::LoadScalar<float>(m_pBytes));
    case KindDouble:
        return stream.WriteDouble(name, DataBufferBytes::LoadScalar<double>(m_pBytes));
    case KindInt64:
        return stream.WriteInt64(name, DataBufferBytes::LoadScalar<int64_t>(m_pBytes));
    default:
        return false;
    }
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    const bool typeWritten = stream.WriteInt("type", m_Kind);
    bool valueWritten;
    if (m_Kind == KindObject)
    {
        if (m_pObject)
            valueWritten = stream.WriteObject("value", *m_pObject);
        else
        {
            // An empty level is written in place of a missing object so that the "value" key
            // exists when DeSerialize looks for it.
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
    // The old value goes first, so a failed read does not bring it back.
    Free();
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
        // An incremental stream may leave out nested values, so a partial object is kept there;
        // from a complete stream it is discarded.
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
    unsigned char* bytes = static_cast<unsigned char*>(data);
    // Brings both forms of an empty block to a null pointer with size 0.
    if (!bytes || size == 0)
    {
        delete[] bytes;
        bytes = nullptr;
        size = 0;
    }
    const unsigned fixed = FixedSize(kind);
    // An int needs exactly 4 bytes. The string "ab" needs 3, the last being zero, while size 0
    // passes as a null text. A data block may have any length.
    const bool fits = fixed ? size == fixed : (kind != KindString || size == 0 || bytes[size - 1] == 0);
    if (!fits)
    {
        delete[] bytes;
        m_Kind = KindNone;
        return false;
    }
    // The array from ReadData is taken over without a copy, so it must not be freed here.
    m_pBytes = bytes;
    m_Size = size;
    return typeRead;
}

const char* CDataBuffer::GetTypeId() const
{
    return TypeId;
}

// Pairs with the extern template in the header, where CMemDataObject is only declared; its full
// definition is included here.
template class TDataValue<CMemDataObject>;

} // namespace Serialization
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pName = "Serialization::CDataBuffer";
template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

// Initialising this flag calls Register, so the class is registered during static initialisation
// without an explicit call.
template <>
bool TStaticFactory<Zolva::Serialization::CDataBuffer, Zolva::Serialization::CDataBuffer>::registered =
    TStaticFactory<Zolva::Serialization::CDataBuffer, Zolva::Serialization::CDataBuffer>::Register();

} // namespace Runtime
} // namespace Zolva
