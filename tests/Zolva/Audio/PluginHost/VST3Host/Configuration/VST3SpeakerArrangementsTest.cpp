/*
 * Checks the default arrangement against a table of channel counts. Each non-zero mask has as many
 * bits set as channels, for example 0x107 for 4.
 */
#include <gtest/gtest.h>

#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3SpeakerArrangements.h"

using Zolva::Audio::VST3Host::GetVST3DefaultSpeakerArrangement;

TEST(VST3SpeakerArrangements, DefaultArrangementPerChannelCount)
{
    const struct
    {
        int channels;
        uint64_t arrangement;
    } cases[] = {
        {-1, 0},         {0, 0},           {1, 0x80000},     {2, 0x3},         {3, 0x7},        {4, 0x107},
        {5, 0x37},       {6, 0x3F},        {7, 0x13F},       {8, 0xFF},        {9, 0x2D037},    {10, 0x2D03F},
        {11, 0x2D83F},   {12, 0x2F83F},    {13, 0x2FE37},    {14, 0x2FE3F},    {15, 0x7FFF},    {23, 0x7FFFFF},
        {24, 0x7307FFFF}, {25, 0x1FFFFFF}, {31, 0x7FFFFFFF}, {32, 0},          {1000, 0},
    };
    // Counts without a default, such as -1, 0, 32 and 1000, give 0 instead of a mask.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.channels);
        EXPECT_EQ(test.arrangement, GetVST3DefaultSpeakerArrangement(test.channels));
    }
}
