#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"

namespace Zolva {
namespace Serialization {
class IWriteDataStream;
} // namespace Serialization
namespace Audio {
namespace Plugin {

// Reads a skin window's state object (the "skin" object of the editor state) without touching any window: it
// copies the window's model state ("state") from the stream into a memory stream, to be applied to the window
// later on its own thread. Any thread; keeps nothing but the target, which must outlive it.
class CStateDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CStateDeSerializer(Serialization::IWriteDataStream& target) : m_Target(target) {}

    // True when the state was copied or the stream had none; false when it could not be read or written.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Serialization::IWriteDataStream& m_Target;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
