#pragma once

#include "Zolva/Audio/MIDI/IMIDITarget.h"

// A MIDI receiver that discards everything: where the bypass manager sends a bypassed filter's MIDI output.
// Allocates nothing, so it can live on the stack of a block.
class CDummyMidiTarget : public virtual Zolva::Audio::MIDI::IMIDITarget
{
public:
    ~CDummyMidiTarget() override;

    // Discards the event; true.
    bool SendEvent(const Zolva::Audio::MIDI::IConstMIDIEvent& event) override;
    // Discards the events; true.
    bool SendEvents(const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>& events) override;
};
