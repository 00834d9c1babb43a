#pragma once

namespace Zolva {
namespace Serialization {

class IWriteDataStream;

// Something that can write its state into a named-key data stream.
class ISerialize
{
public:
    // Writes the state under the object's own keys; true when every write succeeded. Values written before a
    // failing write stay in the stream.
    virtual bool Serialize(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() {}
};

} // namespace Serialization
} // namespace Zolva
