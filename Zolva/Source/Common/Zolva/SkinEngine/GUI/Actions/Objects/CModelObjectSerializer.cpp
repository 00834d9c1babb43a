/*
 * Hands the clipboard stream to the shared value writer; the "content" key must stay the one
 * CModelObjectDeserializer reads.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CModelObjectSerializer.h"

#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

namespace Zolva {
namespace AppEngine {

bool CModelObjectSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    return SerializeModelObjectValue(stream, "content", *m_pObject);
}

} // namespace AppEngine
} // namespace Zolva
