/*
 * Stores one index under the key "value" and reads it back under the same key, so both calls must
 * change together; a read commits its local copy only on success.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellParamIndexItem.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

bool CShellParamIndexItem::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteInt("value", m_Index);
}

bool CShellParamIndexItem::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int index = m_Index;
    if (!stream.ReadInt("value", index))
        return false;
    m_Index = index;
    return true;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
