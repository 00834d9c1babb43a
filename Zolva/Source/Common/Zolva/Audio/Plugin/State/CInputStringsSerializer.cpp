/*
 * Saves the input strings by index, each through a temporary copy from its factory that is freed
 * once written.
 */
#include "Zolva/Audio/Plugin/State/CInputStringsSerializer.h"

#include "Zolva/Audio/Plugin/State/StateKeys.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

bool CInputStringsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int count = m_Strings.GetCount();
    if (count < 1)
        return true;
    bool result = stream.WriteInt("count", count);
    Core::CCharString key;
    for (int i = 0; i < count; ++i)
    {
        // The copy belongs to this loop. A null one is written as an empty string, and delete[]
        // accepts null.
        char* text = m_Strings.GetFactory(i).CreateValue();
        result = stream.WriteString(MakeIndexKey(key, "s", i), text ? text : "") && result;
        delete[] text;
    }
    return result;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
