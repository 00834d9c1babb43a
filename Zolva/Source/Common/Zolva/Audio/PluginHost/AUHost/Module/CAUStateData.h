#pragma once

#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The saved state of a hosted Audio Unit kept while no unit is loaded: the keys of the state record ("version",
// "bypassed", "auId.type", "auId.subType", "auId.manufacturer", "chunk") as read, written back unchanged, so the
// saved form is the same whether the unit was loaded or not. Copying copies every item. Not synchronised.
class CAUStateData : public virtual Serialization::ISerializable
{
public:
    // Writes every stored key; true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the six keys; an absent key is removed unless the stream is incremental. A "chunk" that is empty,
    // larger than 64 MiB or not a property list is ignored (the chunk kept so far stays) and the result is false.
    // Otherwise true when all six keys were found, else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

private:
    Serialization::CMemDataObject m_Data;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
