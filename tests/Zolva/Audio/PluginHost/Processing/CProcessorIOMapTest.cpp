/*
 * Checks how a map between a hosted processor's channels and the host's channels stores its
 * routes, saves and reads them, and applies them to an audio block. The editing tests look at both
 * directions, from hosted channel to host channel and back, since each change has to keep the two
 * in step. The serialization tests write a map or build stored data key by key, then read it into
 * a map that already holds other routes. The processing tests pass numbered host samples through a
 * recording processor, so each value in an output tells which input or hosted output it came from.
 */
#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"

#include "HostingTestStreams.h"
#include "Support/AllocationCounter.h"
#include "Support/IdleAudioProcessor.h"
#include "Support/IncrementalReadStream.h"

#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Zolva::Audio::DSP::CAudioStreams;
using Zolva::Audio::DSP::CProcessBlock;
using Zolva::Audio::DSP::CProcessInfo;
using Zolva::Audio::DSP::CProcessorIOMap;
using Zolva::Audio::DSP::IAudioStream;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::SHostingStreams;

// A hosted processor of `inputs` inputs and `outputs` outputs that records the streams of each block it receives.
// It first writes every output (output i sample k = 1000 * (i + 1) + k), or copies input i into output i when it
// passes through, and only then reads its inputs, so that an output written over an input it still needs shows.
class CStreamRecordingProcessor : public ZolvaTest::CIdleAudioProcessor
{
public:
    CStreamRecordingProcessor(int inputs, int outputs, bool passThrough = false)
        : CIdleAudioProcessor(CProcessInfo(inputs, outputs)), m_PassThrough(passThrough)
    {
    }

    // Works in two modes. The recording mode replaces the records of the previous block, so after
    // two calls the vectors describe the second one. The pass-through mode updates the block count
    // and the two flags but leaves the vectors as they were. A null stream set counts as zero
    // streams, and the flags keep null apart from an empty set.
    void Process(const CProcessBlock& block) override
    {
        ++m_Blocks;
        m_HadInputs = block.inputs != nullptr;
        m_HadOutputs = block.outputs != nullptr;
        const int inputs = block.inputs ? block.inputs->GetCount() : 0;
        const int outputs = block.outputs ? block.outputs->GetCount() : 0;
        // This branch touches none of the recording vectors and so allocates nothing itself, which
        // the allocation test depends on.
        if (m_PassThrough)
        {
            // Stops at the smaller of the two counts. With 1 input and 2 outputs, output 1 is left
            // unwritten.
            for (int i = 0; i < outputs && i < inputs; ++i)
            {
                const IAudioStream& input = block.inputs->GetItem(i);
                IAudioStream& output = block.outputs->GetItem(i);
                const float* in = input.GetData();
                float* out = output.GetWritableData();
                for (int k = 0; k < block.samplesCount; ++k)
                    out[k * output.GetStride()] = in[k * input.GetStride()];
            }
            return;
        }
        m_Outputs.assign(std::size_t(outputs), nullptr);
        for (int i = 0; i < outputs; ++i)
        {
            IAudioStream& stream = block.outputs->GetItem(i);
            m_Outputs[std::size_t(i)] = &stream;
            float* out = stream.GetWritableData();
            const int stride = stream.GetStride();
            // Samples of one stream lie a stride apart. Output 1 gets 2000 at k = 0 and 2003 at k
            // = 3, the latter stored at index 3 * stride.
            for (int k = 0; k < block.samplesCount; ++k)
                out[k * stride] = float(1000 * (i + 1) + k);
        }
        m_Inputs.assign(std::size_t(inputs), nullptr);
        m_InputSamples.assign(std::size_t(inputs), std::vector<float>());
        m_InputSilent.assign(std::size_t(inputs), false);
        // Has to stay after the output loop. If an output shares memory with an input, the samples
        // recorded here are the markers just written and not the host's input.
        for (int i = 0; i < inputs; ++i)
        {
            const IAudioStream& stream = block.inputs->GetItem(i);
            m_Inputs[std::size_t(i)] = &stream;
            m_InputSilent[std::size_t(i)] = stream.IsSilent();
            for (int k = 0; k < block.samplesCount; ++k)
                m_InputSamples[std::size_t(i)].push_back(stream.GetData()[k * stream.GetStride()]);
        }
    }

    bool m_PassThrough;
    int m_Blocks = 0;
    bool m_HadInputs = false;
    bool m_HadOutputs = false;
    // The stream pointers are not owned. The tests compare them by address to see whether the
    // processor got the block's own stream or a scratch stream.
    std::vector<const IAudioStream*> m_Inputs;
    std::vector<const IAudioStream*> m_Outputs;
    // Holds copies of the samples, packed without stride, so they stay valid when the host buffers
    // are overwritten after the call.
    std::vector<std::vector<float>> m_InputSamples;
    std::vector<bool> m_InputSilent;
};

// The count is the caller's and may exceed the map's own, which lets a test see the -1 returned
// past the last entry.
std::vector<int> InputChannels(const CProcessorIOMap& map, int count)
{
    std::vector<int> channels;
    for (int i = 0; i < count; ++i)
        channels.push_back(map.GetInputChannel(i));
    return channels;
}

// Asks from the host side: entry c is the hosted input that reads host channel c, or -1 if there
// is none.
std::vector<int> InputsReverse(const CProcessorIOMap& map, int count)
{
    std::vector<int> reverse;
    for (int c = 0; c < count; ++c)
        reverse.push_back(map.GetInputForChannel(c));
    return reverse;
}

// The count must be set before the entries, because an entry outside the current count is ignored.
// Entries the list doesn't cover keep the route to their own channel: a count of 11 with {3, 3,
// -1, 4095} leaves input 4 on channel 4. A count of -1 with an empty list leaves that side not
// set.
CProcessorIOMap MapOf(int inputsCount, const std::vector<int>& inputs, int outputsCount,
                      const std::vector<int>& outputs)
{
    CProcessorIOMap map;
    map.SetInputsCount(inputsCount);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        map.SetInputChannel(int(i), inputs[i]);
    map.SetOutputsCount(outputsCount);
    for (std::size_t i = 0; i < outputs.size(); ++i)
        map.SetOutputChannel(int(i), outputs[i]);
    return map;
}

std::vector<float> Constant(int samples, float value)
{
    return std::vector<float>(std::size_t(samples), value);
}

// Must follow the same formula as the recording processor. Marker(1, 3) is 2000, 2001, 2002.
std::vector<float> Marker(int hostedOutput, int samples)
{
    std::vector<float> values;
    for (int k = 0; k < samples; ++k)
        values.push_back(float(1000 * (hostedOutput + 1) + k));
    return values;
}

// Must match the numbering of SHostingStreams::NumberInputs. HostInput(2, 8) runs from 300 to 307,
// and at the short block lengths compared here these values stay below the markers, which start at
// 1000.
std::vector<float> HostInput(int channel, int samples)
{
    std::vector<float> values;
    for (int k = 0; k < samples; ++k)
        values.push_back(float((channel + 1) * 100 + k));
    return values;
}

TEST(CProcessorIOMap, ANewMapIsNotDefinedAndWritesOnlyItsTwoCounts)
{
    const CProcessorIOMap map;
    EXPECT_FALSE(map.IsDefined());
    EXPECT_EQ(-1, map.GetInputsCount());
    EXPECT_EQ(-1, map.GetOutputsCount());
    EXPECT_EQ(-1, map.GetInputChannel(0));
    EXPECT_EQ(-1, map.GetOutputChannel(0));
    EXPECT_EQ(-1, map.GetInputForChannel(0));

    Zolva::Serialization::CXmlDataObject xml("ioMap");
    EXPECT_TRUE(map.Serialize(xml));
    char* text = nullptr;
    // The text comes back as an array the caller must release with delete[]. It is copied into a
    // string first, so the failure message can still print it.
    ASSERT_TRUE(xml.SaveToString(&text));
    const std::string saved(text);
    delete[] text;
    EXPECT_NE(std::string::npos, saved.find("<ioMap inputsCount=\"-1\" outputsCount=\"-1\"/>")) << saved;
}

TEST(CProcessorIOMap, SettingACountFromNotSetRoutesEachChannelToItsOwn)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    EXPECT_TRUE(map.IsDefined());
    EXPECT_EQ((std::vector<int>{0, 1}), InputChannels(map, 2));
    // Channel 2 is past both hosted inputs, so the lookup gives -1.
    EXPECT_EQ((std::vector<int>{0, 1, -1}), InputsReverse(map, 3));

    // Growing a set count adds entries routed to none and keeps the reverse map at its size.
    map.SetInputsCount(3);
    EXPECT_EQ((std::vector<int>{0, 1, -1, -1}), InputChannels(map, 4));
    EXPECT_EQ(-1, map.GetInputForChannel(2));
    map.SetInputChannel(2, 1);
    EXPECT_EQ((std::vector<int>{0, 2}), InputsReverse(map, 2)) << "the highest hosted input wins";

    // Back to not set: the map is empty.
    map.SetInputsCount(-1);
    EXPECT_FALSE(map.IsDefined());
    EXPECT_EQ(-1, map.GetInputChannel(0));
    EXPECT_EQ((std::vector<int>{-1, -1}), InputsReverse(map, 2));

    // Outputs behave the same.
    map.SetOutputsCount(2);
    EXPECT_EQ(0, map.GetOutputChannel(0));
    EXPECT_EQ(1, map.GetOutputForChannel(1));
    // A count of zero differs from not set: the map is defined and routes no output, while -1
    // leaves the choice to the automatic counts.
    map.SetOutputsCount(0);
    EXPECT_TRUE(map.IsDefined());
    EXPECT_EQ(-1, map.GetOutputChannel(0));
    EXPECT_EQ(-1, map.GetOutputForChannel(1));
}

TEST(CProcessorIOMap, AChannelBeyondTheReverseMapGrowsIt)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    // Channel 5 lies past the two reverse entries. The reverse map grows to reach it, the gap at 2
    // to 4 reads -1, and channel 0 loses its entry because no hosted input reads it any more.
    map.SetInputChannel(0, 5);
    EXPECT_EQ((std::vector<int>{5, 1}), InputChannels(map, 2));
    EXPECT_EQ((std::vector<int>{-1, 1, -1, -1, -1, 0, -1}), InputsReverse(map, 7));

    map.SetOutputsCount(2);
    map.SetOutputChannel(0, 2);
    map.SetOutputChannel(1, 2);
    EXPECT_EQ(1, map.GetOutputForChannel(2)) << "two hosted outputs on one host channel: the higher";
    // Output 0 moved from channel 0 to 2, so its old reverse entry must be gone.
    EXPECT_EQ(-1, map.GetOutputForChannel(0));
}

TEST(CProcessorIOMap, SettersIgnoreWhatLiesOutside)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    // The rows run in order on one map, so each expected list includes the effect of earlier rows.
    // The row {0, -7} turns input 0 to none, which is why the last row expects -1 first. A
    // negative channel is stored as -1, while one at or above kMaxChannels leaves the entry
    // unchanged.
    const struct
    {
        int index;
        int channel;
        std::vector<int> expected;
    } cases[] = {{2, 0, {0, 1}},       {-1, 0, {0, 1}},   {0, CProcessorIOMap::kMaxChannels, {0, 1}},
                 {0, 0x7fffffff, {0, 1}}, {0, -7, {-1, 1}}, {1, 4095, {-1, 4095}}};
    for (const auto& c : cases)
    {
        map.SetInputChannel(c.index, c.channel);
        EXPECT_EQ(c.expected, InputChannels(map, 2)) << c.index << ", " << c.channel;
    }
    EXPECT_EQ(1, map.GetInputForChannel(4095));

    // One more than the largest count is ignored and the old count of 2 stays. The limit itself is
    // accepted as a count below, though as a channel it is already out of range, since channels
    // start at 0.
    map.SetInputsCount(CProcessorIOMap::kMaxChannels + 1);
    EXPECT_EQ(2, map.GetInputsCount());
    map.SetOutputsCount(-7);
    EXPECT_EQ(-1, map.GetOutputsCount());
    map.SetOutputsCount(CProcessorIOMap::kMaxChannels);
    EXPECT_EQ(CProcessorIOMap::kMaxChannels, map.GetOutputsCount());
    EXPECT_EQ(4095, map.GetOutputChannel(4095));
}

TEST(CProcessorIOMap, EqualityComparesCountsAndEntriesOnly)
{
    const CProcessorIOMap a = MapOf(2, {1, 0}, 1, {0});
    CProcessorIOMap b = MapOf(2, {1, 0}, 1, {0});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.SetInputChannel(1, 1);
    EXPECT_TRUE(a != b);
    b.SetInputChannel(1, 0);
    EXPECT_TRUE(a == b);
    // Counts of -1 and 0 both have no entries, yet the maps differ because one side is not set and
    // the other is set to nothing.
    EXPECT_TRUE(MapOf(2, {}, -1, {}) != MapOf(2, {}, 0, {}));
    EXPECT_TRUE(MapOf(3, {}, -1, {}) != MapOf(2, {}, -1, {}));
}

TEST(CProcessorIOMap, CopiesAreDeepAndIndependent)
{
    CProcessorIOMap original = MapOf(2, {1, 7}, 2, {1, 0});
    CProcessorIOMap copy(original);
    CProcessorIOMap assigned;
    assigned = original;
    for (const CProcessorIOMap* other : {&copy, &assigned})
    {
        EXPECT_TRUE(*other == original);
        EXPECT_EQ(1, other->GetInputForChannel(7));
        EXPECT_EQ(0, other->GetOutputForChannel(1));
    }
    // Edits the source after both copies were made. If storage were shared, the copy would now
    // show channel 0 for input 1, and the assigned map would no longer find input 1 on channel 7.
    original.SetInputChannel(1, 0);
    EXPECT_EQ(7, copy.GetInputChannel(1));
    EXPECT_EQ(1, assigned.GetInputForChannel(7));
}

TEST(CProcessorIOMap, WritingAndReadingBackKeepsTheMap)
{
    const CProcessorIOMap cases[] = {CProcessorIOMap(), MapOf(2, {}, -1, {}), MapOf(-1, {}, 3, {2, -1, 0}),
                                     MapOf(0, {}, 0, {}), MapOf(11, {3, 3, -1, 4095}, 2, {1, 1})};
    for (const CProcessorIOMap& map : cases)
    {
        CMemDataObject stored;
        EXPECT_TRUE(map.Serialize(stored));
        // The target starts with routes to channel 6 on both sides, so a route left over from
        // before the read would show when channel 6 is looked up below.
        CProcessorIOMap read = MapOf(1, {6}, 1, {6});
        EXPECT_TRUE(read.DeSerialize(stored));
        EXPECT_TRUE(read == map) << map.GetInputsCount() << "/" << map.GetOutputsCount();
        // Covers low channels, the leftover channel 6, the largest channel used in the cases and
        // one past it. The reverse lookups are compared separately because equality looks at
        // counts and entries.
        for (int c : {0, 1, 2, 3, 6, 4095, 4096})
        {
            EXPECT_EQ(map.GetInputForChannel(c), read.GetInputForChannel(c)) << c;
            EXPECT_EQ(map.GetOutputForChannel(c), read.GetOutputForChannel(c)) << c;
        }
    }

    // Counts 2 and -1: "inputsMap" with the count and two items, no "outputsMap".
    CMemDataObject stored;
    ASSERT_TRUE(MapOf(2, {}, -1, {}).Serialize(stored));
    EXPECT_TRUE(stored.HasKey("inputsMap"));
    EXPECT_FALSE(stored.HasKey("outputsMap"));
    Zolva::Serialization::CXmlDataObject xml("ioMap");
    // Eleven inputs take the item names past one digit, so the text must hold in10 after in9.
    ASSERT_TRUE(MapOf(11, {}, -1, {}).Serialize(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToString(&text));
    const std::string saved(text);
    delete[] text;
    EXPECT_NE(std::string::npos, saved.find("<inputsMap inCount=\"11\" in0=\"0\" in1=\"1\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("in9=\"9\" in10=\"10\"/>")) << saved;
}

// A nested object of int values under the given keys.
class CStoredInts : public virtual Zolva::Serialization::ISerialize
{
public:
    void Add(const std::string& key, int value) { m_Values.emplace_back(key, value); }
    // Each write comes before the test of the earlier result, so a failed write doesn't stop the
    // later ones and the method still returns false.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        bool result = true;
        for (const auto& value : m_Values)
            result = stream.WriteInt(value.first.c_str(), value.second) && result;
        return result;
    }

private:
    std::vector<std::pair<std::string, int>> m_Values;
};

// A stored map built key by key.
struct SStoredMap
{
    // Writes the two outer counts and no map object. A test that leaves out Inputs or Outputs gets
    // data in which that object is absent.
    SStoredMap(int inputsCount, int outputsCount)
    {
        stored.WriteInt("inputsCount", inputsCount);
        stored.WriteInt("outputsCount", outputsCount);
    }
    void Inputs(int count, const std::vector<int>& entries) { Side("inputsMap", "in", count, entries); }
    void Outputs(int count, const std::vector<int>& entries) { Side("outputsMap", "out", count, entries); }
    // The count and the entries are independent, so a test can store data that disagrees with
    // itself. Inputs(1, {4}) writes "inputsMap" with inCount = 1 and in0 = 4, whatever inputsCount
    // says.
    void Side(const char* key, const std::string& prefix, int count, const std::vector<int>& entries)
    {
        CStoredInts side;
        side.Add(prefix + "Count", count);
        for (std::size_t i = 0; i < entries.size(); ++i)
            side.Add(prefix + std::to_string(i), entries[i]);
        stored.WriteObject(key, side);
    }

    CMemDataObject stored;
};

TEST(CProcessorIOMap, ReadingSizesTheMapFromItsOwnCountAndTheReverseMapFromTheChannels)
{
    // The outer count says 3 and the inner one says 1. The outer count sizes the map and the inner
    // one says how many items to read, so inputs 1 and 2 become none and do not fall back to their
    // own channels.
    SStoredMap stored(3, -1);
    stored.Inputs(1, {4});
    CProcessorIOMap map;
    EXPECT_TRUE(map.DeSerialize(stored.stored));
    EXPECT_EQ(3, map.GetInputsCount());
    EXPECT_EQ((std::vector<int>{4, -1, -1}), InputChannels(map, 3));
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, 0, -1}), InputsReverse(map, 6));
    // The reverse map has five entries: a new channel 2 is found in it, a channel 5 grows it.
    map.SetInputChannel(0, 2);
    EXPECT_EQ(0, map.GetInputForChannel(2));
}

TEST(CProcessorIOMap, SavedDataOutOfRangeIsRefusedOrReadAsNone)
{
    const CProcessorIOMap before = MapOf(2, {1, 0}, 1, {0});
    const struct
    {
        const char* what;
        int inputsCount, outputsCount, innerCount;
    } refused[] = {{"inputs count of 10 million", 10000000, 1, 1},
                   {"outputs count of 10 million", 1, 10000000, 1},
                   {"negative count", -2, 1, 1},
                   {"inner count of 10 million", 2, 1, 10000000},
                   {"inner count above the largest", 2, 1, CProcessorIOMap::kMaxChannels + 1}};
    // A refused read must leave the target as it was, reverse map included: channel 0 still leads
    // to hosted input 1, as in {1, 0}.
    for (const auto& c : refused)
    {
        SStoredMap stored(c.inputsCount, c.outputsCount);
        stored.Inputs(c.innerCount, {0});
        stored.Outputs(c.innerCount, {0});
        CProcessorIOMap map = before;
        EXPECT_FALSE(map.DeSerialize(stored.stored)) << c.what;
        EXPECT_TRUE(map == before) << c.what;
        EXPECT_EQ(1, map.GetInputForChannel(0)) << c.what;
    }

    SStoredMap stored(4, -1);
    // Bad channels inside an acceptable count don't fail the read. The two that are too large and
    // the negative one become -1, and 4095 is kept. This differs from the setter, which leaves the
    // old entry when the channel is too large.
    stored.Inputs(4, {0x7fffffff, CProcessorIOMap::kMaxChannels, 4095, -12});
    CProcessorIOMap map;
    EXPECT_TRUE(map.DeSerialize(stored.stored));
    EXPECT_EQ((std::vector<int>{-1, -1, 4095, -1}), InputChannels(map, 4));
    EXPECT_EQ(2, map.GetInputForChannel(4095));
}

TEST(CProcessorIOMap, MissingKeysFailACompleteReadAndAreUnchangedInAnIncrementalOne)
{
    // No "outputsCount".
    CMemDataObject noOutputs;
    noOutputs.WriteInt("inputsCount", -1);
    CProcessorIOMap map = MapOf(-1, {}, 2, {1, 0});
    EXPECT_FALSE(map.DeSerialize(noOutputs));
    EXPECT_EQ(2, map.GetOutputsCount()) << "an absent count keeps its value";
    // The same data succeeds as an incremental read, where an absent key means no change.
    EXPECT_TRUE(map.DeSerialize(ZolvaTest::IncrementalReadStream(noOutputs)));

    // A map without its count key or with a missing item.
    SStoredMap noCount(2, -1);
    CStoredInts side;
    // Stores in1 alone, without inCount and in0. The complete read fails before it reaches the
    // items and leaves {1, 1}. The incremental read keeps 1 for the absent in0 and takes 0 from
    // in1, giving {1, 0}.
    side.Add("in1", 0);
    noCount.stored.WriteObject("inputsMap", side);
    CProcessorIOMap partial = MapOf(2, {1, 1}, -1, {});
    EXPECT_FALSE(partial.DeSerialize(noCount.stored));
    EXPECT_EQ((std::vector<int>{1, 1}), InputChannels(partial, 2));
    EXPECT_TRUE(partial.DeSerialize(ZolvaTest::IncrementalReadStream(noCount.stored)));
    EXPECT_EQ((std::vector<int>{1, 0}), InputChannels(partial, 2)) << "an incremental read still reads the items";

    SStoredMap missingItem(3, -1);
    // The inner count promises three items but in2 is absent. The read reports failure, yet in0
    // and in1 are already taken over and input 2 keeps channel 5, so the reverse lookup for
    // channel 5 must still find it.
    missingItem.Inputs(3, {2, 2});
    CProcessorIOMap read = MapOf(3, {0, 1, 5}, -1, {});
    EXPECT_FALSE(read.DeSerialize(missingItem.stored));
    EXPECT_EQ((std::vector<int>{2, 2, 5}), InputChannels(read, 3)) << "what was read is kept";
    EXPECT_EQ(2, read.GetInputForChannel(5));

    // A set count without its map object.
    SStoredMap noObject(2, -1);
    CProcessorIOMap fresh;
    // The outer count is taken over before the absent "inputsMap" fails the read, so a false
    // result does not mean the map is unchanged.
    EXPECT_FALSE(fresh.DeSerialize(noObject.stored));
    EXPECT_EQ(2, fresh.GetInputsCount());
}

TEST(CProcessorIOMap, TheTypeInfoNamesTheMap)
{
    const Zolva::Runtime::IRTTypeInfo& info = Zolva::Runtime::TTypeInfo<CProcessorIOMap>::GetInstance();
    EXPECT_STREQ("CProcessorIOMap", info.GetName());
    EXPECT_STREQ("{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}", info.GetId());
}

TEST(CProcessorIOMap, WithoutCountsTheBlockPassesLimitedToTheAutomaticCounts)
{
    const int n = 8;
    CStreamRecordingProcessor processor(2, 2);
    SHostingStreams streams(3, 4, n);
    streams.NumberInputs();
    CProcessorIOMap map;
    // The last two arguments limit the hosted inputs and outputs, and -1 leaves the limit to the
    // processor and the block. Here the block offers 3 inputs and 4 outputs, and the processor's 2
    // and 2 decide.
    map.ProcessMapped(processor, streams.m_Block, nullptr, -1, -1);

    ASSERT_EQ(1, processor.m_Blocks);
    ASSERT_EQ(2u, processor.m_Inputs.size());
    ASSERT_EQ(2u, processor.m_Outputs.size());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(&streams.m_Inputs.GetItem(i), processor.m_Inputs[std::size_t(i)]) << "the block's own stream";
        EXPECT_EQ(&streams.m_Outputs.GetItem(i), processor.m_Outputs[std::size_t(i)]);
        EXPECT_EQ(Marker(i, n), streams.Output(i));
    }
    EXPECT_EQ(HostInput(2, n), streams.Output(2)) << "host input 2 passes to host output 2";
    EXPECT_EQ(Constant(n, 0.0f), streams.Output(3)) << "no host input 3: silence";
    EXPECT_TRUE(streams.m_Outputs.GetStream(3).IsSilent());

    // The caller's limits.
    CStreamRecordingProcessor limited(2, 2);
    // Overwrites the results of the first call, so the checks below can't pass on samples left
    // from it.
    streams.FillOutputs(SHostingStreams::kUnwritten);
    // With a limit of 0 outputs no host output is a target, so both outputs checked below receive
    // their own host inputs.
    map.ProcessMapped(limited, streams.m_Block, nullptr, 1, 0);
    EXPECT_EQ(1u, limited.m_Inputs.size());
    EXPECT_EQ(0u, limited.m_Outputs.size());
    EXPECT_EQ(HostInput(0, n), streams.Output(0));
    EXPECT_EQ(HostInput(1, n), streams.Output(1));

    // Limited by the block.
    CStreamRecordingProcessor wide(6, 6);
    // Here the block is the smaller side: 6 hosted channels against 1 host channel gives 1 input
    // and 1 output.
    SHostingStreams mono(1, 1, n);
    map.ProcessMapped(wide, mono.m_Block, nullptr, -1, -1);
    EXPECT_EQ(1u, wide.m_Inputs.size());
    EXPECT_EQ(1u, wide.m_Outputs.size());
}

TEST(CProcessorIOMap, ACrossedMapRoutesEachChannelToItsHostChannel)
{
    const int n = 6;
    CStreamRecordingProcessor processor(2, 2);
    SHostingStreams streams(2, 2, n);
    streams.NumberInputs();
    CProcessorIOMap map = MapOf(2, {1, 0}, 2, {1, 0});
    // Hosted input 0 reads host channel 1, so it sees 200 to 205. Hosted output 0 goes to host
    // channel 1, which leaves markers from 2000 on host output 0 and from 1000 on host output 1.
    map.ProcessMapped(processor, streams.m_Block, nullptr, -1, -1);
    ASSERT_EQ(2u, processor.m_InputSamples.size());
    EXPECT_EQ(HostInput(1, n), processor.m_InputSamples[0]);
    EXPECT_EQ(HostInput(0, n), processor.m_InputSamples[1]);
    EXPECT_EQ(Marker(1, n), streams.Output(0));
    EXPECT_EQ(Marker(0, n), streams.Output(1));
}

TEST(CProcessorIOMap, HostOutputsNoHostedOutputTargetsGetTheirInputOrSilenceNeverStaleSamples)
{
    const int n = 5;
    // Each row lists what the three host outputs must hold, given two host inputs. An output that
    // is no target takes the input of the same number, and output 2 has no such input and becomes
    // silent. The outputs start at kUnwritten, so one that was skipped would show 99.
    const struct
    {
        const char* what;
        CProcessorIOMap map;
        std::vector<std::vector<float>> expected;
    } cases[] = {
        {"one hosted output to host 0", MapOf(-1, {}, 1, {0}),
         {Marker(0, n), HostInput(1, n), Constant(n, 0.0f)}},
        {"hosted output to none", MapOf(-1, {}, 2, {-1, 2}),
         {HostInput(0, n), HostInput(1, n), Marker(1, n)}},
        {"hosted output beyond the block", MapOf(-1, {}, 2, {7, 1}),
         {HostInput(0, n), Marker(1, n), Constant(n, 0.0f)}},
        {"no hosted output", MapOf(-1, {}, 0, {}), {HostInput(0, n), HostInput(1, n), Constant(n, 0.0f)}},
        {"two hosted outputs on one host output: the higher", MapOf(-1, {}, 2, {1, 1}),
         {HostInput(0, n), Marker(1, n), Constant(n, 0.0f)}},
    };
    for (const auto& c : cases)
    {
        CStreamRecordingProcessor processor(2, 2);
        SHostingStreams streams(2, 3, n);
        streams.NumberInputs();
        CProcessorIOMap map = c.map;
        map.ProcessMapped(processor, streams.m_Block, nullptr, -1, -1);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(c.expected[std::size_t(j)], streams.Output(j)) << c.what << ", host output " << j;
    }
}

TEST(CProcessorIOMap, HostedInputsWithoutAValidChannelReadSilence)
{
    const int n = 4;
    CStreamRecordingProcessor processor(3, 0);
    SHostingStreams streams(2, 1, n);
    streams.NumberInputs();
    // Hosted input 0 is routed to none and input 1 to channel 9, which a block of two inputs
    // doesn't have, so both read zeros. Input 2 reads host channel 1.
    CProcessorIOMap map = MapOf(3, {-1, 9, 1}, -1, {});
    map.ProcessMapped(processor, streams.m_Block, nullptr, -1, -1);
    ASSERT_EQ(3u, processor.m_InputSamples.size());
    EXPECT_EQ(Constant(n, 0.0f), processor.m_InputSamples[0]);
    EXPECT_EQ(Constant(n, 0.0f), processor.m_InputSamples[1]);
    EXPECT_TRUE(processor.m_InputSilent[0]);
    EXPECT_EQ(HostInput(0, n), streams.Output(0)) << "no hosted output: host input 0 passes";
    EXPECT_EQ(HostInput(1, n), processor.m_InputSamples[2]);

    CProcessorIOMap none = MapOf(0, {}, -1, {});
    none.ProcessMapped(processor, streams.m_Block, nullptr, -1, -1);
    // A set count of 0 still hands over a stream set, one with no streams in it, unlike a block
    // whose inputs are null.
    EXPECT_TRUE(processor.m_HadInputs);
    EXPECT_EQ(0u, processor.m_InputSamples.size());

    // A block without inputs stays without.
    CProcessBlock noInputs = streams.m_Block;
    // Changes a copy of the block that still shares the output streams. Output 0 holds host input
    // samples from the earlier calls, so the zeros expected below prove that it was written again.
    noInputs.inputs = nullptr;
    map.ProcessMapped(processor, noInputs, nullptr, -1, -1);
    EXPECT_FALSE(processor.m_HadInputs);
    EXPECT_EQ(Constant(n, 0.0f), streams.Output(0)) << "no hosted output, no host input: silence";
}

TEST(CProcessorIOMap, InPlaceBlocksKeepAHostInputThatAnotherHostedInputStillReads)
{
    const int n = 4;
    // Host channels share one buffer for input and output.
    std::vector<float> buffers[2] = {HostInput(0, n), HostInput(1, n)};
    float* pointers[2] = {buffers[0].data(), buffers[1].data()};
    CAudioStreams inputs(pointers, 2);
    CAudioStreams outputs(pointers, 2);
    // Both stream sets look at the same memory, so writing output 1 also changes input 1.
    inputs.SetBuffers(pointers, n);
    outputs.SetBuffers(pointers, n);
    CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = n;
    CAudioStreams scratch(2, n);

    // Hosted output 0 goes to host channel 1, which hosted input 1 reads.
    CStreamRecordingProcessor processor(2, 2);
    CProcessorIOMap map = MapOf(2, {0, 1}, 1, {1});
    // The processor writes its markers before it reads. They land in the scratch stream, so hosted
    // input 1 still records 200 to 203, and afterwards the markers 1000 to 1003 are in host buffer
    // 1.
    map.ProcessMapped(processor, block, &scratch, -1, -1);
    // The scratch stream is chosen by host channel, here 1, and not by hosted output, which is 0.
    // The scratch set therefore needs a stream for each host output that may be redirected.
    EXPECT_EQ(&scratch.GetItem(1), processor.m_Outputs[0]);
    EXPECT_EQ(HostInput(1, n), processor.m_InputSamples[1]) << "read before being overwritten";
    EXPECT_EQ(Marker(0, n), buffers[1]);
    EXPECT_EQ(HostInput(0, n), buffers[0]);

    // Without scratch streams the output goes straight to the host.
    std::vector<float> again[2] = {HostInput(0, n), HostInput(1, n)};
    float* againPointers[2] = {again[0].data(), again[1].data()};
    // The block keeps pointing at the same two stream sets, so giving them new buffers is enough
    // to restart with fresh input.
    inputs.SetBuffers(againPointers, n);
    outputs.SetBuffers(againPointers, n);
    CStreamRecordingProcessor direct(2, 2);
    map.ProcessMapped(direct, block, nullptr, -1, -1);
    EXPECT_EQ(&outputs.GetItem(1), direct.m_Outputs[0]);
    EXPECT_EQ(Marker(0, n), again[1]);
}

TEST(CProcessorIOMap, ProcessMappedAllocatesNothing)
{
    const int n = 512;
    // Uses the pass-through mode, because the recording mode fills vectors and its allocations
    // would be counted too.
    CStreamRecordingProcessor processor(2, 2, true);
    SHostingStreams streams(2, 3, n);
    streams.NumberInputs();
    CAudioStreams scratch(3, n);
    const CProcessorIOMap maps[] = {CProcessorIOMap(), MapOf(2, {1, 0}, 2, {1, 0}), MapOf(3, {0, -1, 1}, 3, {2, -1, 0}),
                                    MapOf(0, {}, 1, {2})};
    for (const CProcessorIOMap& prepared : maps)
    {
        // The copy may allocate, so it is made before counting starts. Nothing runs on it
        // beforehand, so an allocation made on the first block would be counted as well.
        CProcessorIOMap map = prepared;
        // Starts at -1 so that the check can't pass unless a count was taken.
        int allocations = -1;
        {
            // The scope covers the two calls and the reading of the count. The check stays outside
            // because building a test message may allocate.
            ZolvaTest::CAllocationCounter counter;
            map.ProcessMapped(processor, streams.m_Block, &scratch, -1, -1);
            map.ProcessMapped(processor, streams.m_Block, nullptr, 1, 1);
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations) << prepared.GetInputsCount() << "/" << prepared.GetOutputsCount();
    }
}

} // namespace
