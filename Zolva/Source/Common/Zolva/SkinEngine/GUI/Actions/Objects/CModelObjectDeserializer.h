#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"

namespace Zolva {
namespace AppEngine {

// Reads the value under "content" into one model object (DeSerializeModelObjectValue): what the paste action
// takes from the object clipboard. Holds the object, not owned.
class CModelObjectDeserializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CModelObjectDeserializer(Runtime::IDynamicObject& object) : m_pObject(&object) {}
    ~CModelObjectDeserializer() override {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Runtime::IDynamicObject* m_pObject;
};

} // namespace AppEngine
} // namespace Zolva
