#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace Zolva {
namespace Math {

// Runs another reader on a nested object and records whether the stream called it, that is whether the key was
// there at all: a reader that reads a member with ReadObject then tells an absent key (kept in an incremental
// stream) from a present one whose content failed. Holds the other reader without owning it; made on the stack of
// one DeSerialize call.
class CKeyPresenceReader : public virtual Zolva::Serialization::IDeSerialize
{
public:
    explicit CKeyPresenceReader(Zolva::Serialization::IDeSerialize& reader) : m_Reader(reader), m_Found(false) {}

    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        m_Found = true;
        return m_Reader.DeSerialize(stream);
    }

    bool WasFound() const { return m_Found; }

private:
    Zolva::Serialization::IDeSerialize& m_Reader;
    bool m_Found;
};

} // namespace Math
} // namespace Zolva
