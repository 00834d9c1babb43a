/*
 * Swallows MIDI: both send calls leave their argument unread and answer true, storing nothing.
 */
#include "Zolva/Audio/DSP/CDummyMidiTarget.h"

CDummyMidiTarget::~CDummyMidiTarget()
{
}

bool CDummyMidiTarget::SendEvent(const Zolva::Audio::MIDI::IConstMIDIEvent&)
{
    return true;
}

bool CDummyMidiTarget::SendEvents(const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>&)
{
    return true;
}
