#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "VST3/IAttributeList.h"

namespace VST3 {

// The host's attribute list (made by HostApplication::createInstance, and by HostMessage for its attributes):
// values kept by name, with a reference count that starts at 1. A null name or text, or a byte block without
// bytes, is refused with kInvalidArgument; a value the memory cannot hold with kOutOfMemory (nothing is thrown out
// of it). Not synchronised: a message is filled by its sender and read by its receiver in turn.
class HostAttributeList : public IAttributeList
{
public:
    HostAttributeList();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    tresult setInt(AttrID id, int64 value) override;
    tresult getInt(AttrID id, int64& value) override;
    tresult setFloat(AttrID id, double value) override;
    tresult getFloat(AttrID id, double& value) override;
    tresult setString(AttrID id, const char16* string) override;
    tresult getString(AttrID id, char16* string, uint32 sizeInBytes) override;
    tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
    tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

protected:
    virtual ~HostAttributeList();

private:
    struct Attribute
    {
        enum Kind
        {
            kInt,
            kFloat,
            kString,
            kBinary
        };
        Kind kind = kInt;
        int64 integer = 0;
        double real = 0.0;
        std::u16string text;
        std::vector<char> bytes;
    };

    // Stores the value under the name (replacing any other); kOutOfMemory when it cannot be kept.
    tresult Store(AttrID id, Attribute&& attribute);
    // The value under the name when it is of the kind, else null.
    const Attribute* Find(AttrID id, Attribute::Kind kind) const;
    // A number of the kind stored in, or read from, its field of the attribute.
    template <class T>
    tresult StoreScalar(AttrID id, Attribute::Kind kind, T Attribute::*field, T value);
    template <class T>
    tresult ReadScalar(AttrID id, Attribute::Kind kind, T Attribute::*field, T& value) const;

    std::atomic<uint32> m_References;
    std::map<std::string, Attribute> m_Attributes;
};

} // namespace VST3
