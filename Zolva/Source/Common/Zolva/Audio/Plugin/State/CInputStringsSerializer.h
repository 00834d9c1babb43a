#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Writes the "inputStrings" content of the instance state: "count", then "s<i>" = a copy of input string i.
// Owns nothing; made on the writer's stack.
class CInputStringsSerializer : public virtual Serialization::ISerialize
{
public:
    explicit CInputStringsSerializer(CAudioPluginInternalsBase::InputStringsFactories& strings) : m_Strings(strings) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;

private:
    CAudioPluginInternalsBase::InputStringsFactories& m_Strings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
