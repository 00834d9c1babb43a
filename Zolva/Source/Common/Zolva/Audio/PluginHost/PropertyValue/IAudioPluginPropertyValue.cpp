#include "Zolva/Audio/PluginHost/PropertyValue/IAudioPluginPropertyValue.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the clipboard: never change.
template <>
const char* TTypeInfo<Audio::PluginHost::IAudioPluginPropertyValue>::s_pName = "IAudioPluginPropertyValue";
template <>
const char* TTypeInfo<Audio::PluginHost::IAudioPluginPropertyValue>::s_pId = "{1CB9A905-C305-400d-8779-1D74B17255AB}";

} // namespace Runtime
} // namespace Zolva
