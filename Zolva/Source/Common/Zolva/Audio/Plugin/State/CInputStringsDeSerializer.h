#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Reads the "inputStrings" content of the instance state into the input strings the instance has now: "s<i>"
// found becomes the string's value; missing, the string returns to its default in a complete read and is kept in
// an incremental one. Owns nothing; made on the reader's stack.
class CInputStringsDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CInputStringsDeSerializer(CAudioPluginInternalsBase::InputStringsFactories& strings)
        : m_Strings(strings)
    {
    }

    // False when "count" is missing from a complete stream.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    CAudioPluginInternalsBase::InputStringsFactories& m_Strings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
