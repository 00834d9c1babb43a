#pragma once

namespace Zolva {
namespace Serialization {

class IReadDataStream;

// Something that can read its state back from a named-key data stream.
class IDeSerialize
{
public:
    // Reads the state; true when every value needed was read. A key absent from a complete stream resets its
    // member to the default and makes the result false; a key absent from an incremental stream keeps the
    // member and counts as read.
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;
    virtual ~IDeSerialize() {}
};

} // namespace Serialization
} // namespace Zolva
