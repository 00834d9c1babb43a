#pragma once

#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Serialization {

class CMemDataObject;

// Writes the items of an in-memory data object into another stream, each under its own name (the nested form
// that CDataBuffer::WriteTo uses for object values). Holds the object without owning it.
class CMemDataObjectWriter : public virtual ISerialize
{
public:
    explicit CMemDataObjectWriter(const CMemDataObject* object) : m_pObject(object) {}

    // False when no object is held.
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const CMemDataObject* m_pObject;
};

} // namespace Serialization
} // namespace Zolva
