#pragma once

#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The saved state of a hosted VST 3 plug-in kept while no plug-in is loaded: the keys "version", "bypassed",
// "chunk" and "controllerChunk" as read, written back unchanged, so the saved form is the same whether the plug-in
// was loaded or not. Not synchronised.
class CVST3StateData : public virtual Serialization::ISerializable
{
public:
    // Writes every stored key; true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the four keys; an absent key is removed unless the stream is incremental. A chunk above the
    // state-chunk limit is refused: the chunk kept so far stays and the result is false. True when "version", "bypassed" and "chunk" were found (the
    // controller's chunk is optional, as for a loaded plug-in), else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

private:
    Serialization::CMemDataObject m_Data;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
