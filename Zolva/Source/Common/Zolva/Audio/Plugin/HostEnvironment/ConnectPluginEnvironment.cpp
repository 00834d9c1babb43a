/*
 * Offers a property value its surroundings in a fixed order: metadata, named objects, sample rate,
 * then audio set-up. Each step looks up its own interface on the value, so one that is absent
 * doesn't stop the later ones.
 */
#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/Plugin/HostEnvironment/FindInterface.h"

#include "Zolva/Audio/DSP/IAudioInit.h"
#include "Zolva/Audio/DSP/ISampleRate.h"
#include "Zolva/Audio/Plugin/IMetadataConnect.h"
#include "Zolva/Audio/Plugin/IPreferencesConnect.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {


} // namespace

void ConnectPluginEnvironment(DataModel::Objects::IDynamicPropertyValue* value,
                              const DataModel::Objects::IConstCustomPropertyInfo* descriptor,
                              Runtime::INamedObjectsFactory* namedObjects, const DSP::AudioInitInfo* info)
{
    if (!value)
        return;
    if (descriptor)
    {
        if (IMetadataConnect* metadata = FindInterface<IMetadataConnect>(*value))
        {
            // Connect takes a non-const pointer and holds it until Disconnect, so the descriptor's
            // default value must outlive that connection.
            const Runtime::IDynamicObject& source = descriptor->GetDefaultValue();
            metadata->Connect(const_cast<Runtime::IDynamicObject*>(&source));
        }
    }
    if (namedObjects)
    {
        if (IPreferencesConnect* preferences = FindInterface<IPreferencesConnect>(*value))
            preferences->Connect(*namedObjects);
    }
    // Both remaining steps read info; a step that works without it belongs above this return.
    if (!info)
        return;
    if (DSP::ISampleRate* rate = FindInterface<DSP::ISampleRate>(*value))
    {
        // An unordered comparison (a NaN) counts as equal.
        const double current = rate->GetSampleRate();
        // With 44100 current and 48000 wanted the setter runs; with 48000 for both it is skipped.
        if (current < info->sampleRate || current > info->sampleRate)
            rate->SetSampleRate(info->sampleRate);
    }
    if (DSP::IAudioInit* init = FindInterface<DSP::IAudioInit>(*value))
    {
        // The copy is local, so the pointer given to Init is valid only until this block ends.
        const DSP::AudioInitInfo copy = *info;
        init->Init(&copy);
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
