#pragma once

#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIProgramState.h"

#include <atomic>
#include <vector>

namespace Zolva {
namespace Audio {
namespace MIDI {
class IMIDITarget;
} // namespace MIDI
namespace Plugin {

class CAudioPluginInternalsBase;

// The MIDI dispatch of an instance: program change with bank select on the program-change channel selects a
// preset (recorded on the audio thread, applied by the program-change timer or the processing-thread service);
// a controller message drives every input parameter whose input CC setting matches it; an output parameter whose
// output CC setting is MIDI-enabled is sent as a controller message whenever its value on the 0..127 scale changes.
//
// A member of the instance internals (its owner), whose controller settings, parameter lists, host parameters and
// filter it reads.
//
// Threads: HandleInputEvent, ReceiveInputEvent, PublishLastCCMessage, HandleOutput and SendOutput run on the audio
// thread and neither allocate nor lock; ApplyPendingProgramChange runs on the thread that applies program changes
// and takes the state lock through the presets.
class CMIDIDispatch
{
public:
    // Nothing sent yet for any of the owner's output parameters.
    explicit CMIDIDispatch(CAudioPluginInternalsBase& owner);

    CMIDIDispatch(const CMIDIDispatch&) = delete;
    CMIDIDispatch& operator=(const CMIDIDispatch&) = delete;

    // Records program change and bank select on the program-change channel and drives the input parameters mapped
    // to a controller message; fills message with that controller message. True when a controller message was
    // taken (host parameters attached), whether or not a setting matched.
    bool HandleInputEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message);
    // One incoming event of a host block: HandleInputEvent, keeping the controller message for the block.
    void ReceiveInputEvent(const MIDI::IConstMIDIEvent& event);
    // When an event of the block was a controller message, the last one goes to the MIDI controller's last
    // message, notified even when it repeats the one before (MIDI learn sees every message).
    void PublishLastCCMessage();
    // Fills event with a controller message for output parameter index when its setting is MIDI-enabled and its
    // value, on the 0..127 scale, changed since it was last sent.
    bool HandleOutput(int index, MIDI::CMIDIEvent& event);
    // HandleOutput into the dispatch's own three-byte event (whose channel a setting of channel 0 leaves as it
    // was), sent to target when it holds a message.
    void SendOutput(int index, MIDI::IMIDITarget& target);
    // Every output parameter is sent again at the next publication.
    void ForgetLastCCValues();
    // Applies a pending program change: selects the preset of its bank and program.
    void ApplyPendingProgramChange();

    CMIDIProgramState& GetProgramState() { return m_ProgramState; }
    const CMIDIProgramState& GetProgramState() const { return m_ProgramState; }

private:
    CAudioPluginInternalsBase& m_Owner;
    CMIDIProgramState m_ProgramState;
    // One per output parameter, -1 when nothing was sent yet. Written by the audio thread and forgotten by a state
    // read on another thread: atomic, relaxed.
    std::vector<std::atomic<int>> m_LastCCValuesSent;
    // The controller message of the current block's MIDI input, and whether there was one.
    CMIDICCMessage m_BlockMessage;
    bool m_BlockMessageTaken;
    MIDI::CMIDIEvent m_OutputEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
