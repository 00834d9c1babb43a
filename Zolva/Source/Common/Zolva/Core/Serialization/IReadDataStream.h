#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"

#include <cstdint>
#include <memory>

namespace Zolva {
namespace Serialization {

class IDeSerialize;

// The read side of a named-key data stream: one level of keys, each naming at most one value (bool, int,
// int64, float, double, string, byte block or nested object).
//
// Every read of an absent key answers false and leaves its output arguments untouched, so readers set their
// defaults first. Text read by ReadString arrives owned (a unique pointer to a new[] array); memory handed out
// by the raw ReadString form and the allocating ReadData forms is allocated with new[] and belongs to the caller
// (delete[]). No operation throws. A stream is used by one thread at a time.
class IReadDataStream
{
public:
    // True for an incremental stream (an undo state) that holds only the keys whose values changed.
    virtual bool IsIncremental() const = 0;

    virtual bool ReadBool(const char* name, bool& value) const = 0;
    virtual bool ReadInt(const char* name, int& value) const = 0;
    virtual bool ReadInt64(const char* name, int64_t& value) const = 0;
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    virtual bool ReadDouble(const char* name, double& value) const = 0;

    // On success `text` owns a new zero-terminated array (null when the stored string is null); whatever it
    // held before is freed. An absent key leaves it untouched.
    virtual bool ReadString(const char* name, std::unique_ptr<char[]>& text) const = 0;
    // The raw form of the same read, for callers that hand the text on as a new[] array: on success `text` is
    // the new array (or null), the caller's to free with delete[].
    bool ReadString(const char* name, char*& text) const
    {
        std::unique_ptr<char[]> owned;
        if (!ReadString(name, owned))
            return false;
        text = owned.release();
        return true;
    }

    // Allocating forms: on success `data` is a new byte array of `size` bytes (null and 0 for an empty block).
    virtual bool ReadData(const char* name, void*& data, int& size) const = 0;
    virtual bool ReadData(const char* name, void*& data, unsigned& size) const = 0;

    // Builds a stream on the nested level of the key (same context) and returns the object's DeSerialize of
    // it; false when the key is absent or holds no object. The nested stream lives only for this call.
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;

    // Caller-buffer form. A null `buffer` asks for the stored length only (true). When `size` is smaller than
    // the stored length, `size` receives that length and the read answers false without copying; otherwise
    // the bytes are copied and `size` is the copied length. The buffer is taken by const reference so that a
    // call with a `void*` variable selects the allocating form above; pass a typed pointer or an rvalue to
    // reach this one.
    virtual bool ReadData(const char* name, void* const& buffer, unsigned& size) const = 0;

    // The stream's read-only context (not owned, may be null); nested streams share their parent's.
    virtual const Zolva::Containers::IConstNamedAttributes* GetContext() const = 0;

    virtual ~IReadDataStream() {}
};

} // namespace Serialization
} // namespace Zolva
