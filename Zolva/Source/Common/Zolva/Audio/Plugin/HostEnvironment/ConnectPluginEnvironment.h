#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Core/Runtime/INamedObjectsFactory.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Hands a newly created custom property value (a hosted plug-in among others) what it may need of the instance,
// through the optional interfaces it answers: the descriptor's default value as its metadata (IMetadataConnect),
// the factory of proxies over the model's named objects (IPreferencesConnect; the factory lives for the call
// only), the sample rate (ISampleRate, set when it differs) and a copy of the audio set-up (IAudioInit). Every
// argument but the value may be null; the steps whose input or interface is missing are skipped. The caller's
// thread, outside the audio thread.
void ConnectPluginEnvironment(DataModel::Objects::IDynamicPropertyValue* value,
                              const DataModel::Objects::IConstCustomPropertyInfo* descriptor,
                              Runtime::INamedObjectsFactory* namedObjects, const DSP::AudioInitInfo* info);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
