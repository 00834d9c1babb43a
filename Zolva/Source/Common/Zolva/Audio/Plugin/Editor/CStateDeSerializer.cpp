#include "Zolva/Audio/Plugin/Editor/CStateDeSerializer.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/SkinEngine/State/CModelState.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {
// The skin window's key of its model state.
const char kSkinWindowStateKey[] = "state";
} // namespace

bool CStateDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    AppEngine::CModelState state;
    if (!stream.ReadObject(kSkinWindowStateKey, state))
        return true;
    return m_Target.WriteObject(kSkinWindowStateKey, state);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
