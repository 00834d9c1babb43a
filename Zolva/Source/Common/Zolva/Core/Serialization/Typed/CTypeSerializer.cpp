/*
 * Stores an object behind an interface as a null flag, a class id and a content object, in that
 * order, because a reader needs the id before it can create the object.
 */
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"

#include "Zolva/Core/Serialization/Encoding/Base64.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <memory>
#include <string>

namespace Zolva {
namespace Serialization {

char* CTypeSerializer::MakeContentKey(const char* typeId)
{
    // Id "{A}" gives the Base64 text of "content{A}"; a null id counts as empty.
    const std::string plain = std::string("content") + (typeId ? typeId : "");
    return EncodeBase64(plain.data(), static_cast<unsigned>(plain.size()));
}

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    if (!stream.WriteBool("isNull", m_pObject == nullptr))
        return false;
    if (!m_pObject)
        return true;
    const char* typeId = m_pObject->GetTypeId();
    if (!typeId)
        return true;
    if (!stream.WriteString("type", typeId))
        return false;
    std::unique_ptr<char[]> key(MakeContentKey(typeId));
    return stream.WriteObject(key.get(), *m_pObject);
}

} // namespace Serialization
} // namespace Zolva
