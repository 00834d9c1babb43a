#pragma once

#include "Zolva/Core/System/CCriticalSection.h"

#include <atomic>

namespace Zolva {
namespace Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Serialization
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// The instance state: the one named-key record ("version" 4) of everything a user can set on an instance, written
// into and read from any data stream: the host chunk, preset files and undo snapshots. The current preset, the
// MIDI CC settings with their uses-defaults flags, the input parameters, the input strings, curves, surfaces and
// custom properties, the filter's internal state (under the DSP lock, when it has one), the plug-in model and the
// editor. A full read (anything absent falls back to its default) or an incremental one (undo: anything absent
// stays), as the stream says.
//
// A member of the instance internals (its owner), whose parts it writes and reads.
//
// Threads: any thread but the audio thread, one write or read at a time (a second waits: two reads at once would
// notify the same parameters' events on two threads); the current preset is written and read under the owner's
// state lock.
class CInstanceState
{
public:
    explicit CInstanceState(CAudioPluginInternalsBase& owner);

    CInstanceState(const CInstanceState&) = delete;
    CInstanceState& operator=(const CInstanceState&) = delete;

    // True when every write it checks succeeded. With presetName, "progName" is that name instead of the current
    // preset's (a preset file written under its own name before it becomes the current preset).
    bool Write(Serialization::IWriteDataStream& stream, const char* presetName = nullptr) const;
    // Refuses a state of another edition or product or of a later format (IsForThisInstance): false, and nothing
    // changes. Otherwise true; the owner's editor and model are told around the read, and the host notifier runs
    // when the filter's internal state was read.
    bool Read(const Serialization::IReadDataStream& stream);
    // False, with a message, when a complete (not incremental) stream was saved in a later version of the state
    // format ("version") than this one writes, or stores a number of input parameters ("count" of "inputParams")
    // other than the owner's, as a state of another edition does; a stream without that number passes.
    bool IsForThisInstance(const Serialization::IReadDataStream& stream) const;
    // Whether a read runs (the idle update waits for its end).
    bool IsReading() const { return m_Reading.load(); }

private:
    CAudioPluginInternalsBase& m_Owner;
    std::atomic<bool> m_Reading;
    // Held for a whole write or read.
    mutable System::CCriticalSection m_IOLock;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
