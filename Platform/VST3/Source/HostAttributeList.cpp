/*
 * Keeps a reference-counted table of attributes keyed by id, each holding one value tagged with
 * its kind: integer, float, string or binary. A setter builds a complete attribute first and hands
 * it to Store; a getter goes through Find, which answers an entry only when its kind matches. An
 * id therefore holds one value at a time, and setting it with another kind replaces the earlier
 * value.
 */
#include "VST3/HostAttributeList.h"
#include "VST3/ReferenceCount.h"

#include <cstring>
#include <new>
#include <utility>

namespace VST3 {

// The count starts at 1 for the creator, who gives the object up with release.
HostAttributeList::HostAttributeList() : m_References(1) {}

HostAttributeList::~HostAttributeList() {}

tresult HostAttributeList::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IAttributeList::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IAttributeList*>(this) : nullptr, object, m_References);
}

uint32 HostAttributeList::addRef() { return ++m_References; }

uint32 HostAttributeList::release()
{
    // The last release ends in delete, so the object must have been created with new.
    return ReleaseReference(m_References, [this] { delete this; });
}

tresult HostAttributeList::Store(AttrID id, Attribute&& attribute)
{
    try
    {
        // An existing entry is overwritten, kind included. Inserting a new one can throw, and the
        // catch turns that into a result code for the caller.
        m_Attributes[id] = std::move(attribute);
    }
    catch (const std::bad_alloc&)
    {
        return kOutOfMemory;
    }
    return kResultOk;
}

const HostAttributeList::Attribute* HostAttributeList::Find(AttrID id, Attribute::Kind kind) const
{
    if (!id)
        return nullptr;
    const auto found = m_Attributes.find(id);
    // A value of another kind looks like a missing one: after setInt, getFloat on the same id
    // gives kResultFalse.
    return found != m_Attributes.end() && found->second.kind == kind ? &found->second : nullptr;
}

// The caller must pass a kind and a member that belong together, since reading selects the member
// by the same pair.
template <class T>
tresult HostAttributeList::StoreScalar(AttrID id, Attribute::Kind kind, T Attribute::*field, T value)
{
    if (!id)
        return kInvalidArgument;
    Attribute attribute;
    attribute.kind = kind;
    attribute.*field = value;
    return Store(id, std::move(attribute));
}

template <class T>
tresult HostAttributeList::ReadScalar(AttrID id, Attribute::Kind kind, T Attribute::*field, T& value) const
{
    const Attribute* attribute = Find(id, kind);
    // Find gives null for a null id as well as for a missing entry, so the id is tested again to
    // tell the two apart. The caller's value stays untouched.
    if (!attribute)
        return id ? kResultFalse : kInvalidArgument;
    value = attribute->*field;
    return kResultOk;
}

tresult HostAttributeList::setInt(AttrID id, int64 value)
{
    return StoreScalar(id, Attribute::kInt, &Attribute::integer, value);
}

tresult HostAttributeList::getInt(AttrID id, int64& value)
{
    return ReadScalar(id, Attribute::kInt, &Attribute::integer, value);
}

tresult HostAttributeList::setFloat(AttrID id, double value)
{
    return StoreScalar(id, Attribute::kFloat, &Attribute::real, value);
}

tresult HostAttributeList::getFloat(AttrID id, double& value)
{
    return ReadScalar(id, Attribute::kFloat, &Attribute::real, value);
}

tresult HostAttributeList::setString(AttrID id, const char16* string)
{
    if (!id || !string)
        return kInvalidArgument;
    Attribute attribute;
    attribute.kind = Attribute::kString;
    try
    {
        attribute.text = string;
    }
    catch (const std::bad_alloc&)
    {
        // Store has not run yet, so an earlier value under this id survives the failure.
        return kOutOfMemory;
    }
    return Store(id, std::move(attribute));
}

tresult HostAttributeList::getString(AttrID id, char16* string, uint32 sizeInBytes)
{
    if (!id || !string || sizeInBytes < sizeof(char16))
        return kInvalidArgument;
    const Attribute* attribute = Find(id, Attribute::kString);
    if (!attribute)
        return kResultFalse;
    // One character is kept back for the terminator: 10 bytes give 10 / 2 - 1 = 4 characters, and
    // a longer text is cut to 4 and still answers kResultOk. The size check above keeps the
    // subtraction from wrapping below 0.
    const size_t room = sizeInBytes / sizeof(char16) - 1;
    const size_t count = attribute->text.size() < room ? attribute->text.size() : room;
    if (count > 0)
        std::memcpy(string, attribute->text.data(), count * sizeof(char16));
    string[count] = 0;
    return kResultOk;
}

tresult HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
    // Null data is accepted with size 0 and stores an empty value.
    if (!id || (!data && sizeInBytes > 0))
        return kInvalidArgument;
    Attribute attribute;
    attribute.kind = Attribute::kBinary;
    try
    {
        const char* bytes = static_cast<const char*>(data);
        attribute.bytes.assign(bytes, bytes + sizeInBytes);
    }
    catch (const std::bad_alloc&)
    {
        return kOutOfMemory;
    }
    return Store(id, std::move(attribute));
}

tresult HostAttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
    const Attribute* attribute = Find(id, Attribute::kBinary);
    if (!attribute)
        return id ? kResultFalse : kInvalidArgument;
    // The caller gets a pointer into the stored bytes, valid only until this attribute is set
    // again or the list is destroyed.
    data = attribute->bytes.data();
    sizeInBytes = static_cast<uint32>(attribute->bytes.size());
    return kResultOk;
}

} // namespace VST3
