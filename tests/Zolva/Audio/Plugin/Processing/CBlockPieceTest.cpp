#include "Zolva/Audio/Plugin/Processing/CBlockPiece.h"

#include "Support/AllocationCounter.h"

#include "Zolva/Audio/DSP/CAudioStreams.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::Audio;
using Zolva::Audio::Plugin::CBlockPiece;

namespace {

class CEvents : public Zolva::Containers::IConstVector<MIDI::IConstMIDIEvent>
{
public:
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    const MIDI::IConstMIDIEvent& GetItem(int index) const override { return m_Events[index]; }
    std::vector<MIDI::CMIDIEvent> m_Events;
};

// A playing transport at sample 1000 (other answers 0).
struct SPlaying : DSP::ITransportInfo
{
    double GetTempo() const override { return 0.0; }
    int GetTimeSignatureNumerator() const override { return 0; }
    int GetTimeSignatureDenominator() const override { return 0; }
    bool IsPlaying() const override { return true; }
    bool IsLooping() const override { return false; }
    bool IsRecording() const override { return false; }
    std::int64_t GetPositionInSamples() const override { return 1000; }
    double GetPositionInSeconds() const override { return 0.0; }
    double GetPositionInQuarterNotes() const override { return 0.0; }
    double GetBarStartInQuarterNotes() const override { return 0.0; }
    double GetLoopStartInQuarterNotes() const override { return 0.0; }
    double GetLoopEndInQuarterNotes() const override { return 0.0; }
    int GetSMPTEFrameRate() const override { return 0; }
    double GetSMPTEOffset() const override { return 0.0; }
};

std::vector<double> Times(const DSP::CProcessBlock& piece)
{
    std::vector<double> times;
    for (int e = 0; e < piece.midiInput->GetCount(); ++e)
        times.push_back(piece.midiInput->GetItem(e).GetTime());
    return times;
}

} // namespace

// Each piece sees the block's samples from its offset on (a stride-0 stream keeps its one sample), the events of
// its samples timed from its start (the first piece also takes events timed before the block, the last those at
// or past its end; events beyond the room are dropped) and the transport moved on to its start. Cutting
// allocates nothing.
TEST(CBlockPiece, CutsStreamsAndEventsWithoutAllocating)
{
    const int samples = 256;
    DSP::CAudioStreams inputs(2, samples);
    for (int k = 0; k < samples; ++k)
        inputs.GetStream(0).GetWritableData()[k] = static_cast<float>(k);
    float zero = 0.0f;
    inputs.GetStream(1).SetBuffer(&zero, samples, 0, 0);
    DSP::CAudioStreams outputs(1, samples);
    CEvents events;
    for (double time : {-1.0, 0.0, 63.0, 64.0, 200.0, 255.0, 300.0})
    {
        MIDI::CMIDIEvent event;
        event.SetTime(time);
        events.m_Events.push_back(event);
    }
    DSP::CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = samples;
    block.midiInput = &events;
    const SPlaying transport;
    block.transport = &transport;

    CBlockPiece piece;
    piece.Prepare(2, 1, 3);
    const struct
    {
        int offset;
        std::vector<double> times;
    } cases[] = {{0, {-1.0, 0.0, 63.0}}, {64, {0.0}}, {128, {}}, {192, {8.0, 63.0, 108.0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        int allocations = -1;
        std::vector<double> times;
        {
            ZolvaTest::CAllocationCounter counter;
            const DSP::CProcessBlock& part = piece.Cut(block, c.offset, 64, 48000.0);
            allocations = counter.GetCount();
            ASSERT_EQ(2, part.inputs->GetCount());
            ASSERT_EQ(1, part.outputs->GetCount());
            EXPECT_EQ(64, part.samplesCount);
            EXPECT_EQ(64, part.inputs->GetItem(0).GetSampleCount());
            EXPECT_EQ(static_cast<float>(c.offset + 5), part.inputs->GetItem(0).GetData()[5]);
            EXPECT_EQ(&zero, part.inputs->GetItem(1).GetData());
            EXPECT_EQ(0, part.inputs->GetItem(1).GetStride());
            EXPECT_EQ(outputs.GetStream(0).GetWritableData() + c.offset,
                      const_cast<DSP::IAudioStream&>(part.outputs->GetItem(0)).GetWritableData());
            times = Times(part);
            ASSERT_NE(nullptr, part.transport);
            EXPECT_EQ(1000 + c.offset, part.transport->GetPositionInSamples());
        }
        EXPECT_EQ(0, allocations);
        EXPECT_EQ(c.times, times);
    }
    // Room for one event: the second in the piece is dropped.
    piece.Prepare(2, 1, 1);
    EXPECT_EQ(std::vector<double>{-1.0}, Times(piece.Cut(block, 0, 64, 48000.0)));
}
