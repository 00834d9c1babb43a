#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"

namespace Zolva {
namespace Serialization {

// Probes an object stored by type (the layout CTypeSerializer writes) without creating anything: read as the
// object, it records that the object is present and whether the stream is incremental; in an incremental stream
// it also records whether "isNull" and "type" are there, and the value of "isNull". Made on the caller's stack.
class CTypeDeSerializerTester : public virtual IDeSerialize
{
public:
    CTypeDeSerializerTester();

    // True.
    bool DeSerialize(const IReadDataStream& stream) override;

    bool IsIncremental() const { return m_Incremental; }
    bool IsPresent() const { return m_Present; }
    bool IsNullValue() const { return m_NullValue; }
    bool HasIsNull() const { return m_IsNullFound; }
    bool HasType() const { return m_TypeFound; }

private:
    bool m_Incremental;
    bool m_Present;
    bool m_NullValue;
    bool m_IsNullFound;
    bool m_TypeFound;
};

} // namespace Serialization
} // namespace Zolva
