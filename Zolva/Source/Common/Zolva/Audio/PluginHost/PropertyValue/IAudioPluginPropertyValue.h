#pragma once

#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/DSP/IAudioInit.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IMetadataConnectFace.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IPreferencesConnectFace.h"
#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The value of a custom property that holds a hosted plug-in: the plug-in's shared handle, the user's channel routing
// and the audio set-up it last received. It re-initialises the plug-in's processor whenever the set-up or the routing
// changes. Copies of a value share one plug-in; the plug-in is unloaded when the last copy goes.
class IAudioPluginPropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                                  public virtual DSP::IAudioInit,
                                  public virtual IPreferencesConnectFace,
                                  public virtual IMetadataConnectFace
{
public:
    typedef Zolva::Core::IRefCountItem<Plugin::IAudioPlugin*> PluginHandle;

    // The text shown for the value (the plug-in's name).
    virtual const char* GetPluginName() const = 0;
    // The shared handle of the plug-in, null when there is none. A caller that keeps it adds a reference (AddRef)
    // and releases it when done; it may do so on any thread.
    virtual PluginHandle* GetPlugin() const = 0;
    virtual const DSP::CProcessorIOMap& GetIOMap() const = 0;
    // Replaces the routing; re-initialises the plug-in when the map differs from the current one.
    virtual void SetIOMap(const DSP::CProcessorIOMap& map) = 0;
};

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// "IAudioPluginPropertyValue", "{1CB9A905-C305-400d-8779-1D74B17255AB}": also the clipboard type of a hosted plug-in.
template <> const char* TTypeInfo<Audio::PluginHost::IAudioPluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::PluginHost::IAudioPluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
