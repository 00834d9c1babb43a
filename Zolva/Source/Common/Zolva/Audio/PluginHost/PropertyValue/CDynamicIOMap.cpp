/*
 * Gives the channel map a run-time typed identity: both GetObject forms compare the id's text with
 * the one in the map's type info and answer this object or null. Copying and assignment pass
 * straight to the map, as the class adds no state of its own.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CDynamicIOMap.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

bool IsProcessorIOMapId(const char* id)
{
    // Compares characters, not addresses, so an equal id held elsewhere matches; null is tested
    // first because strcmp must not receive it.
    return id && std::strcmp(id, Runtime::TTypeInfo<DSP::CProcessorIOMap>::GetInstance().GetId()) == 0;
}

} // namespace

CDynamicIOMap::CDynamicIOMap() {}

CDynamicIOMap::CDynamicIOMap(const CDynamicIOMap& other)
    : Serialization::ISerialize(), Serialization::IDeSerialize(), Serialization::ISerializable(),
      Runtime::IDynamicObject(), DSP::CProcessorIOMap(other)
{
}

CDynamicIOMap& CDynamicIOMap::operator=(const CDynamicIOMap& other)
{
    DSP::CProcessorIOMap::operator=(other);
    return *this;
}

CDynamicIOMap& CDynamicIOMap::operator=(const DSP::CProcessorIOMap& other)
{
    DSP::CProcessorIOMap::operator=(other);
    return *this;
}

CDynamicIOMap::~CDynamicIOMap() {}

Runtime::IDynamicObject* CDynamicIOMap::GetObject(const char* id)
{
    return IsProcessorIOMapId(id) ? this : nullptr;
}

const Runtime::IDynamicObject* CDynamicIOMap::GetObject(const char* id) const
{
    return IsProcessorIOMapId(id) ? this : nullptr;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
