#pragma once

#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// A processor I/O map that is also a run-time typed object, so that a hosted plug-in's value can answer it by the
// map's id (GetObject); callers reach the map with a dynamic_cast to DSP::CProcessorIOMap. It answers itself for
// the map's id and null for anything else. Same threads as the map.
class CDynamicIOMap : public DSP::CProcessorIOMap, public virtual Runtime::IDynamicObject
{
public:
    CDynamicIOMap();
    CDynamicIOMap(const CDynamicIOMap& other);
    CDynamicIOMap& operator=(const CDynamicIOMap& other);
    CDynamicIOMap& operator=(const DSP::CProcessorIOMap& other);
    ~CDynamicIOMap() override;

    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
