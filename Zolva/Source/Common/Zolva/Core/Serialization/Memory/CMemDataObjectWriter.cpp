#include "Zolva/Core/Serialization/CMemDataObjectWriter.h"

#include "Zolva/Core/Serialization/CMemDataObject.h"

namespace Zolva {
namespace Serialization {

bool CMemDataObjectWriter::Serialize(IWriteDataStream& stream) const
{
    return m_pObject && m_pObject->WriteTo(stream);
}

} // namespace Serialization
} // namespace Zolva
