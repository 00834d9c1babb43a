/*
 * Records one level of state as named values and works out what differs between two neighbouring
 * states. A write looks the key up in the previous state and, when the value is equal, stores
 * another reference to that state's buffer instead of a new one. The difference step relies on
 * this: it compares buffer addresses, not contents, and descends only into nested objects whose
 * buffers differ. The previous state is a bare pointer, so it must stay alive while writes or
 * IsUnchanged follow it, or be unlinked first. IsUnchanged answers false once the link is gone, so
 * ask it before unlinking.
 */
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"

#include "Zolva/Core/Core/Ownership/OwnedPtr.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalDataBuffer.h"

#include <cstring>

namespace Zolva {
namespace Serialization {

namespace {

typedef Zolva::Core::RefCountItem<CIncrementalDataBuffer*, Zolva::Core::OwnedPtr<CIncrementalDataBuffer>>
    SharedBuffer;

// A new shared value holding the buffer, use count 1.
CIncrementalMemDataObject::SharedValue* Share(CIncrementalDataBuffer* buffer)
{
    return new SharedBuffer(buffer);
}

} // namespace

CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous, bool incremental,
                                                     const Zolva::Containers::IConstNamedAttributes* context)
    : m_pPrevious(previous), m_Unchanged(previous != nullptr), m_Incremental(incremental), m_pContext(context)
{
}

CIncrementalMemDataObject::CIncrementalMemDataObject(const Zolva::Containers::IConstNamedAttributes* context)
    : m_pPrevious(nullptr), m_Unchanged(false), m_Incremental(false), m_pContext(context)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
    for (Map::iterator it = m_Values.begin(); it != m_Values.end(); ++it)
    {
        it->second->Release();
        delete[] it->first;
    }
}

// The result is borrowed: no use is counted for the caller, so whoever stores it in a map must
// call AddRef first. A null name gives null before the map is asked to hash it.
CIncrementalMemDataObject::SharedValue* CIncrementalMemDataObject::FindShared(const char* name) const
{
    if (!name)
        return nullptr;
    const Map::const_iterator it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : it->second;
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::GetBuffer(const char* name) const
{
    const SharedValue* value = FindShared(name);
    return value ? value->Get() : nullptr;
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::GetPreviousBuffer(const char* name) const
{
    return m_pPrevious ? m_pPrevious->GetBuffer(name) : nullptr;
}

// The map stores only the pointer, so the text is copied and the caller's name may be a temporary.
// Exactly one reference passes to the map, which is why callers sharing an existing value add a
// use before coming here.
void CIncrementalMemDataObject::Insert(const char* name, SharedValue* value)
{
    const size_t length = std::strlen(name) + 1;
    char* key = new char[length];
    std::memcpy(key, name, length);
    if (!m_Values.emplace(key, value).second)
    {
        // Callers remove the key first; should it still be there, the old value stays.
        value->Release();
        delete[] key;
    }
}

bool CIncrementalMemDataObject::IsIncremental() const
{
    return m_Incremental;
}

const Zolva::Containers::IConstNamedAttributes* CIncrementalMemDataObject::GetContext() const
{
    return m_pContext;
}

bool CIncrementalMemDataObject::IsUnchanged() const
{
    // Equal sizes are enough to show that no key is missing: while m_Unchanged holds, each key
    // written was also found in the previous state. With a, b and c in the previous state and only
    // a and b written, 2 differs from 3 and the answer is false. Two empty states count as
    // unchanged.
    return m_Unchanged && m_pPrevious && m_Values.size() == m_pPrevious->m_Values.size();
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetBool(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, int& value) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetInt(value);
}

bool CIncrementalMemDataObject::ReadInt64(const char* name, int64_t& value) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetInt64(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetFloat(value);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetDouble(value);
}

bool CIncrementalMemDataObject::ReadString(const char* name, std::unique_ptr<char[]>& text) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    char* read = nullptr;
    // On failure `text` keeps what it held; on success it takes over the array that GetString
    // handed out.
    if (!buffer || !buffer->GetString(read))
        return false;
    text.reset(read);
    return true;
}

bool CIncrementalMemDataObject::ReadData(const char* name, void*& data, int& size) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetData(data, size);
}

bool CIncrementalMemDataObject::ReadData(const char* name, void*& data, unsigned& size) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetData(data, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CIncrementalDataBuffer* buffer = GetBuffer(name);
    return buffer && buffer->GetObject(object);
}

bool CIncrementalMemDataObject::ReadData(const char* name, void* const& buffer, unsigned& size) const
{
    const CIncrementalDataBuffer* value = GetBuffer(name);
    return value && value->GetData(buffer, size);
}

bool CIncrementalMemDataObject::HasKey(const char* name) const
{
    return FindShared(name) != nullptr;
}

template <class Equals, class Setter>
bool CIncrementalMemDataObject::WriteScalar(const char* name, Equals equals, Setter set)
{
    if (!name)
        return false;
    // Insert needs the key to be absent. Dropping this state's reference does not disturb the
    // previous state, which holds its own.
    RemoveKey(name);
    SharedValue* previous = m_pPrevious ? m_pPrevious->FindShared(name) : nullptr;
    if (previous && equals(*previous->Get()))
    {
        // If the previous state holds 5 with one use, writing 5 raises the count to two and both
        // maps point at one buffer. Writing 6 skips this branch and creates a buffer of its own.
        previous->AddRef();
        Insert(name, previous);
        return true;
    }
    // Reached for a different value and also for a key that the previous state lacks. The flag
    // does not recover: writing 6 and then 5 over a previous 5 shares the buffer again, yet the
    // state still reports a change.
    m_Unchanged = false;
    CIncrementalDataBuffer* buffer = new CIncrementalDataBuffer(0, m_pContext);
    const bool result = set(*buffer);
    // The buffer is stored even when `set` answered false, so the key exists afterwards and only
    // the result tells of the failure.
    Insert(name, Share(buffer));
    return result;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsBool(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteInt64(const char* name, const int64_t& value)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt64(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetInt64(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsFloat(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsDouble(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
    // Replaced before the comparison, so a null text equals an empty text recorded in the previous
    // state.
    const char* value = text ? text : "";
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsString(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetString(value); });
}

bool CIncrementalMemDataObject::WriteData(const char* name, const void* data, unsigned size)
{
    return WriteScalar(
        name, [&](const CIncrementalDataBuffer& b) { return b.EqualsData(data, size); },
        [&](CIncrementalDataBuffer& b) { return b.SetData(data, size); });
}

// An object can be compared only by serialising it, so a full nested state is built first and
// thrown away again if it proves equal. Sharing the previous buffer then lets a later difference
// skip the whole subtree with one pointer comparison.
bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (!name)
        return false;
    RemoveKey(name);
    SharedValue* previous = m_pPrevious ? m_pPrevious->FindShared(name) : nullptr;
    CIncrementalDataBuffer* buffer = new CIncrementalDataBuffer(0, m_pContext);
    bool nestedUnchanged = false;
    // Without a previous value, or with one that holds no nested object, there is nothing to
    // compare with and nestedUnchanged comes back false.
    const bool result = buffer->SetObject(object, previous ? previous->Get() : nullptr, nestedUnchanged);
    m_Unchanged = m_Unchanged && nestedUnchanged;
    if (nestedUnchanged && previous)
    {
        // Deleting the new buffer gives back the references its nested state took; the previous
        // state's own references keep the shared values alive.
        delete buffer;
        previous->AddRef();
        Insert(name, previous);
    }
    else
        Insert(name, Share(buffer));
    return result;
}

// Leaves m_Unchanged alone, because IsUnchanged notices a removed key by the count.
bool CIncrementalMemDataObject::RemoveKey(const char* name)
{
    if (!name)
        return true;
    const Map::iterator it = m_Values.find(name);
    if (it == m_Values.end())
        return true;
    const char* key = it->first;
    SharedValue* value = it->second;
    // The map entry points at the key text, so the entry goes first and the text is freed last.
    m_Values.erase(it);
    value->Release();
    delete[] key;
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    // The entries move to a local map, so this object is already empty while the values are
    // released. The link to the previous state and the incremental flag stay as they were.
    Map values;
    values.swap(m_Values);
    for (Map::iterator it = values.begin(); it != values.end(); ++it)
    {
        it->second->Release();
        delete[] it->first;
    }
    m_Unchanged = false;
}

bool CIncrementalMemDataObject::BuildDifference(const CIncrementalMemDataObject& left,
                                                const CIncrementalMemDataObject& target,
                                                CIncrementalMemDataObject& difference)
{
    // Clearing comes before the link check so that a refusal also leaves the result empty.
    // `difference` must therefore be neither of the two states.
    difference.Clear();
    // Either direction is accepted, so the same code serves a step back and a step forward.
    if (target.m_pPrevious != &left && left.m_pPrevious != &target)
        return false;
    Fill(left, target, difference);
    return true;
}

void CIncrementalMemDataObject::Fill(const CIncrementalMemDataObject& left, const CIncrementalMemDataObject& target,
                                     CIncrementalMemDataObject& difference)
{
    // A key that only `left` holds cannot be expressed in an incremental level (an absent key means
    // "unchanged"), so such a level is given whole.
    bool whole = false;
    // With a and b in `left` and only a in the target, `whole` becomes true: a is added even if
    // its buffer is shared, and the level is marked complete, so the absence of b means it is
    // gone.
    for (Map::const_iterator it = left.m_Values.begin(); it != left.m_Values.end() && !whole; ++it)
        whole = target.m_Values.find(it->first) == target.m_Values.end();

    bool complete = true;
    for (Map::const_iterator it = target.m_Values.begin(); it != target.m_Values.end(); ++it)
    {
        SharedValue* targetValue = it->second;
        const SharedValue* leftValue = left.FindShared(it->first);
        // One buffer in both states proves the value equal without reading it.
        if (leftValue == targetValue && !whole)
        {
            complete = false;
            continue;
        }
        const CIncrementalMemDataObject* leftNested = leftValue ? leftValue->Get()->GetNestedObject() : nullptr;
        const CIncrementalMemDataObject* targetNested = targetValue->Get()->GetNestedObject();
        if (whole || !leftNested || !targetNested)
        {
            // The difference refers to the target's buffer rather than copying it. In a whole
            // level this covers nested objects too, which are then given in full.
            targetValue->AddRef();
            difference.Insert(it->first, targetValue);
            continue;
        }
        CIncrementalMemDataObject* nested = new CIncrementalMemDataObject(difference.m_pContext);
        // Recurses directly instead of through BuildDifference, since SetObject cuts the link of a
        // nested state and the link check would refuse it.
        Fill(*leftNested, *targetNested, *nested);
        // A gap further down makes this level incremental as well. If object o goes from x=1, y=3
        // to x=1, y=2 with x shared, the nested level holds only y, and this level is incremental
        // although it does hold o.
        if (nested->IsIncremental())
            complete = false;
        CIncrementalDataBuffer* buffer = new CIncrementalDataBuffer(0, difference.m_pContext);
        buffer->AdoptObject(nested);
        difference.Insert(it->first, Share(buffer));
    }
    // This tells two empty results apart: incremental means nothing changed, complete means the
    // target has no keys.
    difference.m_Incremental = !complete;
}

} // namespace Serialization
} // namespace Zolva
