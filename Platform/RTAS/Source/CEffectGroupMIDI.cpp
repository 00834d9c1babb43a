/*
 * Answers true to IsMIDICapable, so instances of such a group may set up MIDI.
 */
#include "RTAS/CEffectGroupMIDI.h"

CEffectGroupMIDI::CEffectGroupMIDI() = default;

bool CEffectGroupMIDI::IsMIDICapable() const
{
    return true;
}
