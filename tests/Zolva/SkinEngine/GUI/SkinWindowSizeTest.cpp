/*
 * Checks CheckSkinWindowSize against a table of sizes at and just past its limits, where an empty
 * text means the size is accepted.
 */
#include "Zolva/SkinEngine/GUI/SkinWindowSize.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::CheckSkinWindowSize;

TEST(CheckSkinWindowSize, BoundsWidthHeightAndArea)
{
    // 4096 x 4096 and 16384 x 1024 are both exactly 16777216 pixels and pass, while 4096 x 4097
    // makes 16781312 and is refused. 1 x 65536 has a small area but breaks the height limit.
    const struct
    {
        long long width, height;
        const char* refusal;
    } cases[] = {
        {0, 0, ""},
        {20, 20, ""},
        {4096, 4096, ""},
        {16384, 1024, ""},
        {1024, 16384, ""},
        {16384, 0, ""},
        {-5, 100, ""},
        {4096, 4097, "a window of 4096 x 4097 pixels, more than 16384 wide or high or 16777216 in all"},
        {16385, 1, "a window of 16385 x 1 pixels, more than 16384 wide or high or 16777216 in all"},
        {1, 65536, "a window of 1 x 65536 pixels, more than 16384 wide or high or 16777216 in all"},
        {16385, -1, "a window of 16385 x -1 pixels, more than 16384 wide or high or 16777216 in all"},
        {30000, 30000, "a window of 30000 x 30000 pixels, more than 16384 wide or high or 16777216 in all"},
        {2147483647LL, 2147483647LL,
         "a window of 2147483647 x 2147483647 pixels, more than 16384 wide or high or 16777216 in all"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The whole text is compared, so the wording counts too.
        EXPECT_STREQ(c.refusal, CheckSkinWindowSize(c.width, c.height).GetString());
    }
}
