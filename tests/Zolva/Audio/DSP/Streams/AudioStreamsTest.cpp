/*
 * Checks how audio streams and lists of streams expose sample memory, mostly by writing through
 * one path and reading through another, so that a test sees which samples a call touched. A stream
 * pairs a buffer with a sample count, a stride and a silent flag, and the lists hand streams out
 * by index. Two things vary between the types: who owns the samples, which decides whether a copy
 * shares them, and whether silence is a stored flag or follows from the value itself.
 */
#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreamToStreams.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Zolva::Audio::DSP;

TEST(CAudioStreamTest, WritableAccessClearsTheFlagAndSilencingZeroes)
{
    std::vector<float> buffer{1, 2, 3, 4};
    CAudioStream stream(buffer.data(), 2, 1, 2); // samples 2 and 4
    EXPECT_EQ(buffer.data() + 1, stream.GetData());
    stream.SetSilent(true);
    // Zeroing follows the stride: offset 1 and stride 2 reach indexes 1 and 3, while 1 and 3 in
    // the slots between belong to someone else and must survive.
    EXPECT_EQ((std::vector<float>{1, 0, 3, 0}), buffer);
    buffer[1] = 5;
    stream.SetSilent(false); // keeps the samples
    EXPECT_EQ(5.0f, buffer[1]);
    // Set directly, the flag changes without zeroing. Asking for a writable pointer must clear it,
    // since the caller may then store sound.
    stream.m_Silent = true;
    stream.GetWritableData();
    EXPECT_FALSE(stream.IsSilent());

    float value = 3.0f;
    // With stride 0 all 512 samples are the same float, so silencing must not step past that one
    // value.
    CAudioStream constant(&value, 512, 0, 0);
    constant.SetSilent(true);
    EXPECT_EQ(0.0f, value);
    EXPECT_EQ(nullptr, CAudioStream().GetData());
}

TEST(CAudioStreamTest, CopyOfAnOwningStreamOwnsItsOwnBuffer)
{
    CAudioStream owner(3);
    float* data = owner.GetWritableData();
    data[0] = 1;
    data[1] = 2;
    data[2] = 3;
    CAudioStream copy(owner);
    EXPECT_NE(owner.GetData(), copy.GetData());
    EXPECT_EQ(2.0f, copy.GetData()[1]);
    EXPECT_TRUE(copy.m_OwnsBuffer);

    std::vector<float> buffer(4);
    CAudioStream shared(buffer.data(), 4);
    CAudioStream sharedCopy(shared);
    EXPECT_EQ(shared.GetData(), sharedCopy.GetData());

    // An owning stream of no samples has no buffer, and copying it must cope with the null
    // pointer.
    CAudioStream empty(0);
    CAudioStream emptyCopy(empty);
    EXPECT_EQ(nullptr, emptyCopy.GetData());
}

TEST(CAudioStreamsTest, ConstructionFormsAndSetBuffers)
{
    CAudioStreams owned(2, 16);
    ASSERT_EQ(2, owned.GetCount());
    EXPECT_EQ(16, owned.GetItem(1).GetSampleCount());
    EXPECT_NE(nullptr, owned.GetItem(1).GetData());

    CAudioStreams bare(3);
    EXPECT_EQ(3, bare.GetCount());
    EXPECT_EQ(nullptr, bare.GetItem(2).GetData());

    std::vector<float> left(8), right(8);
    float* buffers[] = {left.data(), right.data()};
    CAudioStreams host(buffers, 2);
    // Raw buffers carry no length, so the count stays 0 until SetBuffers supplies the block size.
    EXPECT_EQ(0, host.GetItem(0).GetSampleCount());
    EXPECT_EQ(right.data(), host.GetItem(1).GetData());
    host.SetBuffers(buffers, 8);
    EXPECT_EQ(8, host.GetItem(1).GetSampleCount());
    EXPECT_EQ(1, host.GetItem(1).GetStride());

    CAudioStreams wrappedNull(5, nullptr, false);
    // Without an array the requested count of 5 is dropped, so that no caller indexes into null.
    EXPECT_EQ(0, wrappedNull.GetCount());
    CAudioStreams adopted(2, new CAudioStream[2], true); // freed with the list
    EXPECT_EQ(2, adopted.GetCount());
}

TEST(CAudioStreamToStreamsTest, OneStreamAtEveryIndex)
{
    CAudioStream* stream = new CAudioStream(4);
    CAudioStreamToStreams single(stream, true);
    EXPECT_EQ(1, single.GetCount());
    EXPECT_EQ(stream, &single.GetItem(0));
    // Index 3 is past the count of 1 and still gives the one stream.
    EXPECT_EQ(stream, &single.GetItem(3));
    CAudioStreamToStreams none;
    EXPECT_EQ(0, none.GetCount());
}

TEST(CDynamicAudioStreamTest, SilentFlagChangesZeroTheWholeVector)
{
    CDynamicAudioStream stream;
    EXPECT_EQ(0, stream.GetSampleCount());
    stream.m_Samples.Resize(3);
    stream.GetWritableData()[1] = 4.0f;
    EXPECT_EQ(1, stream.GetStride());
    stream.SetSilent(true);
    EXPECT_EQ(0.0f, stream.GetData()[1]);
    // Writes to the vector behind the stream's back, so the flag stays silent although a sample is
    // not zero.
    stream.m_Samples[1] = 4.0f;
    stream.SetSilent(false); // changes the flag: zeroes again
    EXPECT_EQ(0.0f, stream.GetData()[1]);
    stream.m_Samples[2] = 6.0f;
    stream.SetSilent(false); // unchanged: nothing
    EXPECT_EQ(6.0f, stream.GetData()[2]);

    CDynamicAudioStream copy(stream);
    EXPECT_EQ(3, copy.GetSampleCount());
    EXPECT_EQ(6.0f, copy.GetData()[2]);
    EXPECT_NE(stream.GetData(), copy.GetData());
}

TEST(CEmptyStreamsTest, EveryItemIsTheSameSilentStrideZeroStreamAndNothingIsAllocated)
{
    int allocations = 0;
    {
        ZolvaTest::CAllocationCounter counter;
        CEmptyStreams streams(3, 256);
        ASSERT_EQ(3, streams.GetCount());
        EXPECT_EQ(&streams.GetItem(0), &streams.GetItem(2));
        EXPECT_EQ(0, streams.GetItem(1).GetStride());
        EXPECT_EQ(256, streams.GetItem(1).GetSampleCount());
        EXPECT_TRUE(streams.GetItem(0).IsSilent());
        streams.SetSampleCount(64);
        EXPECT_EQ(64, streams.GetItem(2).GetSampleCount());
        // Read while the counter is alive. The passing checks above run inside the counted scope
        // too, so they must not allocate either.
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
}

TEST(CEmptyStreamTest, SilentWhileItsValueIsZeroOrNaN)
{
    CEmptyStream stream(10);
    *stream.GetWritableData() = 0.5f;
    EXPECT_FALSE(stream.IsSilent());
    stream.SetSilent(false);
    EXPECT_EQ(0.5f, *stream.GetData());
    stream.SetSilent(true);
    EXPECT_TRUE(stream.IsSilent());
    *stream.GetWritableData() = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to zero, so a plain comparison with zero would wrongly answer "not
    // silent" here.
    EXPECT_TRUE(stream.IsSilent());
}
