/*
 * Keeps named values in memory and can copy, replay or store the whole set through the stream
 * interfaces. Each write fills a fresh buffer and then swaps it in under a private copy of the
 * name, while reads find the buffer and let it judge whether the requested kind fits. WriteTo
 * replays the items under their own names, which is also how copying works, whereas Serialize
 * numbers them so that DeSerialize can find them again without knowing the names. The map holds
 * bare pointers to keys and buffers, so removal and clearing free both by hand.
 */
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Zolva {
namespace Serialization {

namespace {

// "<prefix><index>" with the index in decimal, no leading zeros.
void IndexedKey(char (&key)[40], const char* prefix, int64_t index)
{
    // The longest result fits: 8 characters for "ItemName", at most 20 for a 64-bit number with
    // its sign, and the terminator make 29 of the 40.
    std::snprintf(key, sizeof(key), "%s%" PRId64, prefix, index);
}

} // namespace

CMemDataObject::CMemDataObject(const Zolva::Containers::IConstNamedAttributes* context) : m_pContext(context)
{
}

// The context is set before the items are copied, because NewBuffer hands it to each buffer
// created on the way.
CMemDataObject::CMemDataObject(const CMemDataObject& other) : m_pContext(other.m_pContext)
{
    CopyFrom(other);
}

CMemDataObject& CMemDataObject::operator=(const CMemDataObject& other)
{
    if (this != &other)
    {
        // Copy first: `other` may be nested inside this object.
        CMemDataObject copy(other);
        // Clearing may destroy `other`, so from here on only the copy is read, the context
        // included. After the swap the copy is left with an empty map.
        Clear();
        m_Items.swap(copy.m_Items);
        m_pContext = copy.m_pContext;
    }
    return *this;
}

CMemDataObject::~CMemDataObject()
{
    // In a destructor this virtual call runs this class's own Clear, not that of a derived class.
    Clear();
}

void CMemDataObject::CopyFrom(const CMemDataObject& other)
{
    // Each item writes itself into this object as into any other stream, so the copy gets buffers
    // of its own and shares none with `other`.
    for (Map::const_iterator it = other.m_Items.begin(); it != other.m_Items.end(); ++it)
        it->second->WriteTo(*this, it->first);
}

CDataBuffer* CMemDataObject::NewBuffer() const
{
    return new CDataBuffer(0, m_pContext);
}

void CMemDataObject::Insert(const char* name, CDataBuffer* buffer)
{
    const size_t length = std::strlen(name) + 1;
    char* key = new char[length];
    std::memcpy(key, name, length);
    // Drop any old value only now: `name` may be the old value's own key text.
    RemoveKey(name);
    // `name` may be dangling by now, so only the new copy is used. The key is certain to be
    // absent, so the map takes both pointers.
    m_Items.emplace(key, buffer);
}

// The buffer stays owned by this object; the pointer is good only until the name is written again
// or removed, or the object is cleared.
const CDataBuffer* CMemDataObject::GetItem(const char* name) const
{
    if (!name)
        return nullptr;
    Map::const_iterator it = m_Items.find(name);
    return it == m_Items.end() ? nullptr : it->second;
}

bool CMemDataObject::IsIncremental() const
{
    return false;
}

const Zolva::Containers::IConstNamedAttributes* CMemDataObject::GetContext() const
{
    return m_pContext;
}

bool CMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetBool(value);
}

bool CMemDataObject::ReadInt(const char* name, int& value) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetInt(value);
}

bool CMemDataObject::ReadInt64(const char* name, int64_t& value) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetInt64(value);
}

bool CMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetFloat(value);
}

bool CMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetDouble(value);
}

bool CMemDataObject::ReadString(const char* name, std::unique_ptr<char[]>& text) const
{
    const CDataBuffer* item = GetItem(name);
    char* read = nullptr;
    // A missing key or a value of another kind leaves `text` as it was.
    if (!item || !item->GetString(read))
        return false;
    text.reset(read);
    return true;
}

bool CMemDataObject::ReadData(const char* name, void*& data, int& size) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetData(data, size);
}

bool CMemDataObject::ReadData(const char* name, void*& data, unsigned& size) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetData(data, size);
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetObject(object);
}

bool CMemDataObject::ReadData(const char* name, void* const& buffer, unsigned& size) const
{
    const CDataBuffer* item = GetItem(name);
    return item && item->GetData(buffer, size);
}

bool CMemDataObject::HasKey(const char* name) const
{
    return GetItem(name) != nullptr;
}

// Every write fills a new buffer before the old value of the name goes, so a value may be written from data
// that the old value holds (for instance one of this object's own nested objects).
template <class Setter>
bool CMemDataObject::Write(const char* name, Setter set)
{
    if (!name)
        return false;
    // Held by a smart pointer so that an exception in the setter frees the new buffer and leaves
    // the old value in place.
    std::unique_ptr<CDataBuffer> buffer(NewBuffer());
    const bool result = set(*buffer);
    // Runs even when the setter answered false: the old value is replaced all the same, and the
    // caller learns of the failure only from the result.
    Insert(name, buffer.release());
    return result;
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetBool(value); });
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetInt(value); });
}

bool CMemDataObject::WriteInt64(const char* name, const int64_t& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetInt64(value); });
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetFloat(value); });
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetDouble(value); });
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetString(text ? text : ""); });
}

bool CMemDataObject::WriteData(const char* name, const void* data, unsigned size)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetData(data, size); });
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    return Write(name, [&](CDataBuffer& buffer) { return buffer.SetObject(object); });
}


bool CMemDataObject::RemoveKey(const char* name)
{
    if (!name)
        return true;
    Map::iterator it = m_Items.find(name);
    if (it == m_Items.end())
        return true;
    // Both pointers are saved before the entry is erased. The key text goes last, as `name` may be
    // that very text.
    const char* key = it->first;
    CDataBuffer* buffer = it->second;
    m_Items.erase(it);
    delete buffer;
    delete[] key;
    return true;
}

void CMemDataObject::Clear()
{
    Map items;
    // Emptying the member first means that this object holds no pointers to freed buffers while
    // nested objects are being destroyed.
    items.swap(m_Items);
    for (Map::iterator it = items.begin(); it != items.end(); ++it)
    {
        delete it->second;
        delete[] it->first;
    }
}

bool CMemDataObject::WriteTo(IWriteDataStream& stream) const
{
    bool result = true;
    // The write stands to the left of && so that it runs after an earlier failure too: if the
    // second of three items fails, the third is still written and the result is false.
    for (Map::const_iterator it = m_Items.begin(); it != m_Items.end(); ++it)
        result = it->second->WriteTo(stream, it->first) && result;
    return result;
}

// Two items give "ItemsCount" 2, then "ItemName0", "Item0", "ItemName1" and "Item1". The index is
// only the position in this walk of an unordered map, so it does not identify an item from one run
// to the next; the stored name does.
bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    bool result = stream.WriteInt64("ItemsCount", static_cast<int64_t>(m_Items.size()));
    int64_t index = 0;
    char key[40];
    for (Map::const_iterator it = m_Items.begin(); it != m_Items.end(); ++it, ++index)
    {
        IndexedKey(key, "ItemName", index);
        result = stream.WriteString(key, it->first) && result;
        IndexedKey(key, "Item", index);
        // The buffer itself is written as a nested object, unlike in WriteTo, where the value goes
        // directly under its name.
        result = stream.WriteObject(key, *it->second) && result;
    }
    return result;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    Clear();
    int64_t count = 0;
    // If the count cannot be read, the final result is false even when the loop has nothing to do.
    // A negative count returns at once with the object already cleared.
    bool result = stream.ReadInt64("ItemsCount", count);
    if (count < 0)
        return false;
    // The count comes from outside: nothing is sized from it, and reading stops at the first item that is
    // missing or unreadable, so a count larger than the items present only makes the result false.
    char key[40];
    // With a count of 3 but only items 0 and 1 present, the pass for index 2 returns false and the
    // first two items are kept.
    for (int64_t index = 0; index < count; ++index)
    {
        std::unique_ptr<CDataBuffer> buffer(NewBuffer());
        IndexedKey(key, "Item", index);
        const bool itemRead = stream.ReadObject(key, *buffer);
        std::unique_ptr<char[]> name;
        IndexedKey(key, "ItemName", index);
        const bool nameRead = stream.ReadString(key, name);
        if (!itemRead || !nameRead || !name)
            return false;
        // For a repeated name the first item wins and the later buffer is freed by its smart
        // pointer. This is not treated as an error, so the object may end up with fewer items than
        // the count says.
        if (!HasKey(name.get()))
            Insert(name.get(), buffer.release());
    }
    return result;
}

} // namespace Serialization
} // namespace Zolva
