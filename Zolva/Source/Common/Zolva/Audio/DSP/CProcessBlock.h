#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/ITransportInfo.h"
#include "Zolva/Audio/MIDI/IConstMIDIEvent.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// One audio block as a filter receives it. Everything it points to belongs to the caller and lives for the call.
struct CProcessBlock
{
    // Input channels; may be null.
    const Zolva::Containers::IConstVector<IAudioStream>* inputs = nullptr;
    // Output channels; may be null.
    Zolva::Containers::IVector<IAudioStream>* outputs = nullptr;
    int samplesCount = 0;
    // The input values at the start and end of the block; null when no input changed since the last block.
    const IConstFilterPropertiesVariations* variations = nullptr;
    // The block's MIDI events (the host adapter always passes a list, possibly empty).
    const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>* midiInput = nullptr;
    // Receiver of the MIDI the filter produces, or null.
    Zolva::Audio::MIDI::IMIDITarget* midiOutput = nullptr;
    // The host's transport, or null.
    const ITransportInfo* transport = nullptr;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
