/*
 * Passes the write on to the held object's WriteTo, whose answer becomes the result.
 */
#include "Zolva/Core/Serialization/Memory/CMemDataObjectWriter.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Serialization {

bool CMemDataObjectWriter::Serialize(IWriteDataStream& stream) const
{
    return m_pObject && m_pObject->WriteTo(stream);
}

} // namespace Serialization
} // namespace Zolva
