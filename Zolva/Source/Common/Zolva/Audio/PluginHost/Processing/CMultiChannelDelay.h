#pragma once

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Core/Vectors/TCircularBuffer.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// Delays each channel of an audio block by its own number of samples, with one power-of-two ring per channel: the
// bypass path of a hosted processor that cannot bypass itself (its output is then the input delayed by the
// plug-in's latency). While the plug-in is not bypassed, Feed keeps the history so that a switch to bypass goes on
// with the right samples.
//
// A channel's delay never exceeds its ring: the delay setters grow the ring to the delay (rings stop at
// TCircularBuffer::kMaxSize samples, and a delay above the ring is held to the ring's size). Negative channels and
// delays are ignored.
//
// Threads: Configure, SetDelay, SetChannelDelay, EnsureCapacity and Clear run in the owner's initialisation or,
// when the ring sizes do not change, on the audio thread: SetDelay and SetChannelDelay allocate only when a ring
// must grow. Process, ProcessTail and Feed run on the audio thread: they never allocate, never lock and never log.
// Not synchronised: the owner never runs two operations at once.
class CMultiChannelDelay
{
public:
    typedef Zolva::Core::TCircularBuffer<float> Buffer;

    // `channelsCount` one-sample rings (none for a negative count), delays 0.
    explicit CMultiChannelDelay(int channelsCount = 0);

    // Sets the channel count when it is 0 or more (kept channels keep their ring and contents, new ones get a
    // one-sample ring and delay 0), records the maximum delay, grows every ring smaller than it, then clears every
    // ring.
    void Configure(int maxDelay, int channelsCount);
    // The same delay for every channel; a ring smaller than it, or every ring when it exceeds the configured
    // maximum delay, is sized for it (a ring whose size changes is cleared).
    void SetDelay(int samples);
    // One channel's delay, sizing that channel's ring as SetDelay does. Nothing for a channel outside the channels.
    void SetChannelDelay(int channel, int samples);
    // The ring rule of SetDelay without changing any delay (except holding one to a ring that became smaller).
    void EnsureCapacity(int samples);
    // Every ring zeroed, every position 0.
    void Clear();

    // Writes each channel's input delayed by its delay into the matching output and keeps the input as history.
    // Channels beyond the inputs (up to the outputs and channels) are flagged silent without being written. A block
    // without inputs is the tail (ProcessTail), whose answer this passes on; any other block answers false. A block
    // with inputs but no outputs does nothing.
    bool Process(const CProcessBlock& block);
    // The tail after the input stopped: the history still in the rings, followed by zeros. True while some
    // channel's delay has not yet been played out since the last block that had inputs; false without outputs.
    bool ProcessTail(const CProcessBlock& block);
    // Keeps the inputs as history without writing any output (nothing without inputs or outputs).
    void Feed(const CProcessBlock& block);

    int GetChannelsCount() const;
    // -1 for a channel outside the channels.
    int GetChannelDelay(int channel) const;
    int GetMaxDelay() const;
    const Buffer* GetBuffer(int channel) const;

private:
    // Applies the ring rule to one channel: sizes its ring for `samples` when it is smaller or when `samples`
    // exceeds the configured maximum; a ring whose size changes is cleared, and one that became smaller than the
    // channel's delay holds the delay to its size.
    void EnsureChannelCapacity(int channel, int samples);
    void SetDelayWithinRing(int channel, int samples);

    Zolva::Core::Array<Buffer> m_Buffers;
    Zolva::Core::Array<int> m_Delays;
    int m_MaxDelay;
    int m_TailCount;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
