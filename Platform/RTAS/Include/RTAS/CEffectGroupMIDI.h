#pragma once

#include "RTAS/CEffectGroup.h"

// A process group of audio effects whose instances may take and send MIDI.
class CEffectGroupMIDI : public CEffectGroup
{
public:
    CEffectGroupMIDI();

    bool IsMIDICapable() const override;
};
