/*
 * Checks how MIDI passes between the host's process blocks and a VST2 plug-in. Incoming events are
 * converted to VstMidiEvent records and delivered as one list per block, 2048 at most. Outgoing
 * events end up in the block's MIDI output; those sent between blocks, or during a block without
 * an output, wait in a buffer of limited size until a block with an output comes. The last test
 * runs these paths together under an allocation counter, since processing must not allocate once
 * Init is done.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Support/AllocationCounter.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestTransport.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestHost.h"

using Zolva::Audio::DSP::CFilterInitParams;
using Zolva::Audio::MIDI::CMIDIEvent;
using ZolvaTest::CVSTTestBlock;

namespace {

class VSTProcessorMIDIFixture : public ZolvaTest::VSTPluginFixture
{
protected:
    // The order counts: the base class prepares the setup, Create builds the processor from it,
    // and Init then prepares that processor for 64 frames, the block length used throughout these
    // tests.
    void SetUp() override
    {
        VSTPluginFixture::SetUp();
        Create();
        CFilterInitParams params;
        params.maxBlockSize = 64;
        m_pProcessor->Init(44100.0, params);
    }

    // Builds a three-byte note-on for the first channel with velocity 100. MIDI data bytes have
    // seven bits, so the number wraps: 2047 becomes note 127.
    static CMIDIEvent Note(int number, double time)
    {
        CMIDIEvent event;
        event.SetSize(3);
        event.GetData()[0] = 0x90;
        event.GetData()[1] = static_cast<unsigned char>(number & 0x7F);
        event.GetData()[2] = 100;
        event.SetTime(time);
        return event;
    }
};

} // namespace

TEST_F(VSTProcessorMIDIFixture, OfMoreThan2048EventsTheFirst2048ArriveAsMIDIRecords)
{
    CVSTTestBlock block(2, 2, 64);
    // The times lie between 0.75 and 63.75. Event 5 at 5.75 arrives at frame 5, so the fraction is
    // cut off; rounding would move 63.75 to frame 64, outside the block.
    for (int i = 0; i < 2100; ++i)
        ASSERT_TRUE(block.m_MIDIIn.AddEvent(Note(i, i % 64 + 0.75)));
    m_pProcessor->Process(block.Block());
    EXPECT_EQ(1, m_pSetup->eventsBlocks);
    EXPECT_EQ(2048, m_pSetup->lastEventsCount);
    EXPECT_EQ(kVstMidiType, m_pSetup->events[5].type);
    EXPECT_EQ(static_cast<VstInt32>(sizeof(VstMidiEvent)), m_pSetup->events[5].byteSize);
    EXPECT_EQ(5, m_pSetup->events[5].deltaFrames);
    EXPECT_EQ(0x90, m_pSetup->events[5].data[0]);
    EXPECT_EQ(5, m_pSetup->events[5].data[1]);
    // The last record delivered is event 2047, with note 127 at frame 63; the 52 events after it
    // are dropped.
    EXPECT_EQ(2047 & 0x7F, m_pSetup->lastEvent.data[1]);
    EXPECT_EQ(2047 % 64, m_pSetup->lastEvent.deltaFrames);

    // A block without events sends no list.
    CVSTTestBlock quiet(2, 2, 64);
    m_pProcessor->Process(quiet.Block());
    EXPECT_EQ(1, m_pSetup->eventsBlocks);
}

TEST_F(VSTProcessorMIDIFixture, ANoteSentFromAnotherThreadBetweenBlocksReachesTheNextBlocksTarget)
{
    m_pSetup->sendDeltaFrames = 17;
    m_pSetup->sendData[1] = 64;
    std::thread editor([this] { Control("sendMidi"); });
    // The join finishes the send before Process starts, so the note has to come from the buffer
    // and the result does not depend on timing.
    editor.join();
    EXPECT_EQ(1, m_pSetup->sendResult);
    CVSTTestBlock block(2, 2, 64);
    m_pProcessor->Process(block.Block());
    const auto& received = block.m_MIDIOut.GetEvents();
    ASSERT_EQ(1, received.GetCount());
    EXPECT_EQ(17.0, received.GetItem(0).GetTime());
    EXPECT_EQ(3, received.GetItem(0).GetSize());
    EXPECT_EQ(0x90, received.GetItem(0).GetData()[0]);
    EXPECT_EQ(64, received.GetItem(0).GetData()[1]);
    // Handed over once.
    CVSTTestBlock next(2, 2, 64);
    m_pProcessor->Process(next.Block());
    EXPECT_EQ(0, next.m_MIDIOut.GetEvents().GetCount());
}

TEST_F(VSTProcessorMIDIFixture, MIDISentFromInsideTheBlockGoesStraightToItsTarget)
{
    // Makes the test plug-in send its note while its own processing call is running.
    m_pSetup->midiOutInProcess = true;
    m_pSetup->sendDeltaFrames = 5;
    CVSTTestBlock block(2, 2, 64);
    m_pProcessor->Process(block.Block());
    EXPECT_EQ(1, m_pSetup->sendResult);
    ASSERT_EQ(1, block.m_MIDIOut.GetEvents().GetCount());
    EXPECT_EQ(5.0, block.m_MIDIOut.GetEvents().GetItem(0).GetTime());
    // A block without a target keeps the plug-in's MIDI for the next one that has one.
    Zolva::Audio::DSP::CProcessBlock noTarget = block.Block();
    noTarget.midiOutput = nullptr;
    m_pProcessor->Process(noTarget);
    // Nothing new is sent from here on, so the single event in the next block must be the one held
    // back.
    m_pSetup->midiOutInProcess = false;
    CVSTTestBlock next(2, 2, 64);
    m_pProcessor->Process(next.Block());
    EXPECT_EQ(1, next.m_MIDIOut.GetEvents().GetCount());
}

TEST_F(VSTProcessorMIDIFixture, AFullBufferDropsFurtherEventsAndAnswersZero)
{
    // No block is processed in between, so nothing drains the buffer: 2048 sends fill it and the
    // next one is answered with 0.
    for (int i = 0; i < 2048; ++i)
    {
        Control("sendMidi");
        ASSERT_EQ(1, m_pSetup->sendResult) << i;
    }
    Control("sendMidi");
    EXPECT_EQ(0, m_pSetup->sendResult);
    // A null list and a list of no events take nothing and answer 0. Neither disturbs the 2048
    // events already waiting, which the next block receives.
    EXPECT_EQ(0, m_pProcessor->TakePluginEvents(nullptr));
    VstEvents empty = {};
    EXPECT_EQ(0, m_pProcessor->TakePluginEvents(&empty));
    CVSTTestBlock block(2, 2, 64);
    m_pProcessor->Process(block.Block());
    EXPECT_EQ(2048, block.m_MIDIOut.GetEvents().GetCount());
}

TEST_F(VSTProcessorMIDIFixture, EventsOtherThanMIDIAreSkipped)
{
    // Both records begin with the same header fields, so the type has to be checked before any
    // MIDI bytes are read.
    VstEvent sysex = {};
    sysex.type = kVstSysExType;
    sysex.byteSize = sizeof(VstEvent);
    VstMidiEvent note = {};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    note.deltaFrames = 3;
    note.midiData[0] = static_cast<char>(0x80);
    VstEvents list = {};
    list.numEvents = 2;
    list.events[0] = &sysex;
    list.events[1] = reinterpret_cast<VstEvent*>(&note);
    // One of the two events is kept and the answer is still 1; the skipped one does not make the
    // list fail.
    EXPECT_EQ(1, m_pProcessor->TakePluginEvents(&list));
    CVSTTestBlock block(2, 2, 64);
    m_pProcessor->Process(block.Block());
    ASSERT_EQ(1, block.m_MIDIOut.GetEvents().GetCount());
    EXPECT_EQ(0x80, block.m_MIDIOut.GetEvents().GetItem(0).GetData()[0]);
}

TEST_F(VSTProcessorMIDIFixture, ProcessAllocatesNothingOnceInitialised)
{
    m_pSetup->askTimeInProcess = true;
    m_pSetup->midiOutInProcess = true;
    ZolvaTest::CVSTTestTransport transport;
    transport.playing = true;
    // In place, through scratch streams (stride 2), with MIDI both ways and the transport.
    CVSTTestBlock block(2, 2, 64);
    for (int i = 0; i < 100; ++i)
        block.m_MIDIIn.AddEvent(Note(i, i % 64));
    float interleaved[128] = {};
    // Both channels share one buffer, starting at 0 and 1 and stepping by 2, so the plug-in cannot
    // write to them directly.
    Zolva::Audio::DSP::CAudioStream strided[2] = {{interleaved, 64, 0, 2}, {interleaved, 64, 1, 2}};
    Zolva::Audio::DSP::CAudioStreams stridedOutputs(2, strided, false);
    Zolva::Audio::DSP::CProcessBlock inPlace = block.Block(&transport);
    Zolva::Audio::DSP::CProcessBlock throughScratch = block.Block(&transport);
    throughScratch.outputs = &stridedOutputs;
    CVSTTestBlock mono(1, 2, 64);
    Zolva::Audio::DSP::CProcessBlock monoBlock = mono.Block(&transport);
    // One uncounted round lets whatever grows on first use do so before the counter starts.
    m_pProcessor->Process(inPlace);
    // Leaves a note in the buffer, so the first counted block hands over a stored event as well as
    // the one sent from inside it.
    Control("sendMidi");
    block.m_MIDIOut.Clear();
    {
        ZolvaTest::CAllocationCounter counter;
        m_pProcessor->Process(inPlace);
        m_pProcessor->Process(throughScratch);
        m_pProcessor->Process(monoBlock);
        m_pProcessor->SetBypass(true);
        m_pProcessor->Process(inPlace);
        m_pProcessor->SetBypass(false);
        m_pProcessor->SetParameter(0, 0.5);
        EXPECT_EQ(0, counter.GetCount());
    }
    // The stored note plus one from each of the two unbypassed blocks that write to this output
    // makes three. It is a lower bound, because the bypassed block may add to it.
    EXPECT_GE(block.m_MIDIOut.GetEvents().GetCount(), 3);
}
