/*
 * Restores the input strings by index, each through its factory, with stored text handed over and
 * defaults set.
 */
#include "Zolva/Audio/Plugin/State/CInputStringsDeSerializer.h"

#include "Zolva/Audio/Plugin/State/StateKeys.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

bool CInputStringsDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return ReadListElements(stream, m_Strings.GetCount(), "s", [&](int i, const char* key, bool incremental) {
        CAudioPluginInternalsBase::InputStringsFactories::Factory& factory = m_Strings.GetFactory(i);
        std::unique_ptr<char[]> text;
        if (stream.ReadString(key, text))
            factory.TakeValue(text ? text.release() : new char[1]());
        else if (!incremental)
            factory.SetValue(GetDescriptorDefault(factory.GetInfo()));
    });
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
