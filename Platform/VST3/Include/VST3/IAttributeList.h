#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The name of an attribute: a zero-terminated text.
typedef const char* AttrID;

// Named values carried by a message: integers, reals, UTF-16 texts and byte blocks. A value set under a name
// replaces the one before it, whatever its kind; reading a name that holds another kind answers kResultFalse.
class IAttributeList : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x41747472, 0x4C697374, 0x00000015);

    virtual tresult setInt(AttrID id, int64 value) = 0;
    virtual tresult getInt(AttrID id, int64& value) = 0;
    virtual tresult setFloat(AttrID id, double value) = 0;
    virtual tresult getFloat(AttrID id, double& value) = 0;
    // The text up to its terminating zero.
    virtual tresult setString(AttrID id, const char16* string) = 0;
    // Copies the text into the caller's buffer of `sizeInBytes` bytes, cut to fit, always zero-terminated.
    virtual tresult getString(AttrID id, char16* string, uint32 sizeInBytes) = 0;
    // A copy of the bytes.
    virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    // The list's own bytes, valid while the list holds them.
    virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

} // namespace VST3
