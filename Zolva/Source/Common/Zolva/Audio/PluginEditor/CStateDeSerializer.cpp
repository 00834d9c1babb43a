#include "Zolva/Audio/PluginEditor/CStateDeSerializer.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/SkinEngine/State/CModelState.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {
// The skin window's key of its model state.
const char kCopiedWindowStateKey[] = "state";
} // namespace

bool CStateDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    AppEngine::CModelState state;
    if (!stream.ReadObject(kCopiedWindowStateKey, state))
        return true;
    return m_Target.WriteObject(kCopiedWindowStateKey, state);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
