/*
 * Hands the clipboard stream to the shared value reader; the "content" key must stay the one
 * CModelObjectSerializer writes.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CModelObjectDeserializer.h"

#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

namespace Zolva {
namespace AppEngine {

bool CModelObjectDeserializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return DeSerializeModelObjectValue(stream, "content", *m_pObject);
}

} // namespace AppEngine
} // namespace Zolva
