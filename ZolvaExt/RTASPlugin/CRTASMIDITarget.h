#pragma once

#include "Zolva/Audio/MIDI/IMIDITarget.h"

class CEffectMIDIRTASBufferedOutputNode;

namespace ZolvaExt {
namespace RTASPlugin {

// The filter's MIDI output during one block: each event goes to the host's MIDI output node as one 16-byte
// record. Built on the stack of the block path over the node (none without MIDI). Audio thread; no allocation.
class CRTASMIDITarget : public Zolva::Audio::MIDI::IMIDITarget
{
public:
    explicit CRTASMIDITarget(CEffectMIDIRTASBufferedOutputNode* node);
    ~CRTASMIDITarget() override;

    // False without a node or when the node cannot take the record (not connected, full).
    bool SendEvent(const Zolva::Audio::MIDI::IConstMIDIEvent& event) override;
    // Sends in order and stops at the first failure; true for an empty list.
    bool SendEvents(const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>& events) override;

private:
    CEffectMIDIRTASBufferedOutputNode* m_pNode;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
