/*
 * Restores a plug-in's input strings from a stream, one indexed key per string, looping over the
 * strings the plug-in has rather than the stored count.
 */
#include "Zolva/Audio/Plugin/CInputStringsDeSerializer.h"

#include "Zolva/Audio/Plugin/StateKeys.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

bool CInputStringsDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const int count = m_Strings.GetCount();
    if (count < 1)
        return true;
    const bool incremental = stream.IsIncremental();
    int storedCount = 0;
    const bool hasCount = stream.ReadInt("count", storedCount);
    Core::CCharString key;
    for (int i = 0; i < count; ++i)
    {
        CAudioPluginInternalsBase::InputStringsFactories::Factory& factory = m_Strings.GetFactory(i);
        char* text = nullptr;
        // A null text becomes an allocated empty one. A missing key keeps the current value in an
        // incremental stream but resets it to the descriptor's default in a full one.
        if (stream.ReadString(MakeIndexKey(key, "s", i), text))
            factory.TakeValue(text ? text : new char[1]());
        else if (!incremental)
            factory.SetValue(GetDescriptorDefault(factory.GetInfo()));
    }
    return hasCount || incremental;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
