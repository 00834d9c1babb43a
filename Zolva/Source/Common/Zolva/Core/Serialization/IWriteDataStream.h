#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"

#include <cstdint>

namespace Zolva {
namespace Serialization {

class ISerialize;

// The write side of a named-key data stream. Writing a key that already exists replaces its value whatever
// its kind. Every write copies what it is given; the caller keeps its arguments. Each operation answers true
// on success. No operation throws. A stream is used by one thread at a time.
class IWriteDataStream
{
public:
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    virtual bool WriteInt(const char* name, const int& value) = 0;
    virtual bool WriteInt64(const char* name, const int64_t& value) = 0;
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    // A null text is written as the empty text.
    virtual bool WriteString(const char* name, const char* text) = 0;
    virtual bool WriteData(const char* name, const void* data, unsigned size) = 0;
    // Creates a nested level under the key, builds a stream on it (same context) and returns the object's
    // Serialize of it. The nested stream lives only for this call.
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;
    // The same context pointer as the read side's (not owned, may be null).
    virtual const Zolva::Containers::IConstNamedAttributes* GetContext() const = 0;

    virtual ~IWriteDataStream() {}
};

} // namespace Serialization
} // namespace Zolva
