#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace AppEngine {

// Writes the value of one model object under "content" (SerializeModelObjectValue): what the copy action puts on
// the object clipboard. Holds the object, not owned.
class CModelObjectSerializer : public virtual Serialization::ISerialize
{
public:
    explicit CModelObjectSerializer(const Runtime::IDynamicObject& object) : m_pObject(&object) {}
    ~CModelObjectSerializer() override {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;

private:
    const Runtime::IDynamicObject* m_pObject;
};

} // namespace AppEngine
} // namespace Zolva
