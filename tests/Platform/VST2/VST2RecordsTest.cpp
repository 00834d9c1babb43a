/*
 * Pins the binary layout of the VST2 structures shared between host and plug-in, first by size and
 * member offset, then by the order of the instance record's members. The checks need no plug-in,
 * so a failure points at the headers.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "VST2/AEffect.h"
#include "VST2/ERect.h"
#include "VST2/VstEvents.h"
#include "VST2/VstPinProperties.h"
#include "VST2/VstSpeakerArrangement.h"
#include "VST2/VstTimeInfo.h"

// The records have this machine's native sizes: a host sizes what it hands over from sizeof and offsetof, never
// from the 32-bit figures.
TEST(VST2Records, SizesAreNative)
{
    EXPECT_EQ(8u, sizeof(VstIntPtr));
    EXPECT_EQ(32u, sizeof(VstEvent));
    EXPECT_EQ(32u, sizeof(VstMidiEvent));
    EXPECT_EQ(offsetof(VstEvent, deltaFrames), offsetof(VstMidiEvent, deltaFrames));
    // The two-entry pointer array starts at byte 16, so with 8-byte pointers the whole structure
    // takes 16 + 2 * 8 = 32 bytes.
    EXPECT_EQ(16u, offsetof(VstEvents, events));
    EXPECT_EQ(16u + 2 * sizeof(VstEvent*), sizeof(VstEvents));
    // Eight doubles and six 32-bit integers: 64 + 24 = 88 bytes, with no padding.
    EXPECT_EQ(8u * 8 + 6 * 4, sizeof(VstTimeInfo));
    EXPECT_EQ(112u, sizeof(VstSpeakerProperties));
    EXPECT_EQ(8u, offsetof(VstSpeakerArrangement, speakers));
    EXPECT_EQ(8u + 8 * sizeof(VstSpeakerProperties), sizeof(VstSpeakerArrangement));
    EXPECT_EQ(128u, sizeof(VstPinProperties));
    EXPECT_EQ(8u, sizeof(ERect));
}

TEST(VST2Records, InstanceRecordKeepsTheInterfaceFieldOrder)
{
    const size_t offsets[] = {
        offsetof(AEffect, magic),        offsetof(AEffect, dispatcher),   offsetof(AEffect, process),
        offsetof(AEffect, setParameter), offsetof(AEffect, getParameter), offsetof(AEffect, numPrograms),
        offsetof(AEffect, numParams),    offsetof(AEffect, numInputs),    offsetof(AEffect, numOutputs),
        offsetof(AEffect, flags),        offsetof(AEffect, resvd1),       offsetof(AEffect, resvd2),
        offsetof(AEffect, initialDelay), offsetof(AEffect, object),       offsetof(AEffect, uniqueID),
        offsetof(AEffect, version),      offsetof(AEffect, processReplacing),
        offsetof(AEffect, processDoubleReplacing)};
    // Strictly rising neighbours prove the whole order; a failure prints the index of the later
    // member.
    for (size_t i = 1; i < sizeof(offsets) / sizeof(offsets[0]); ++i)
        EXPECT_LT(offsets[i - 1], offsets[i]) << i;
    // The bytes 56 73 74 50 spell "VstP".
    EXPECT_EQ(0x56737450, kEffectMagic);
}
