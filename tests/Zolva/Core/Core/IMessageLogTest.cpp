/*
 * Checks the word for each message type, with a fallback for unknown numbers, and the level
 * filter.
 */
#include "Zolva/Core/Core/IMessageLog.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Core::IMessageLog;

TEST(IMessageLog, GetTypeName_NamesTheThreeTypesAndAnythingElseIsAMessage)
{
    struct Case
    {
        int type;
        const char* word;
    };
    const Case cases[] = {{0, "Error"}, {1, "Warning"}, {2, "Info"}, {3, "Message"}, {7, "Message"}, {-1, "Message"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.word, IMessageLog::GetTypeName(c.type)) << c.type;
}

TEST(IMessageLog, IsWithinLevel_ComparesAsUnsigned)
{
    struct Case
    {
        int level;
        int maxLevel;
        bool within;
    };
    // As unsigned, -1 is the largest value: as a limit it lets every level through, as a level it
    // exceeds 2. Likewise -2 lies above -3, so the last case is not within.
    const Case cases[] = {{0, 2, true}, {2, 2, true}, {3, 2, false}, {-1, 2, false},
                          {-1, -1, true}, {1000, -1, true}, {-5, -1, true}, {-2, -3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.within, IMessageLog::IsWithinLevel(c.level, c.maxLevel)) << c.level << " / " << c.maxLevel;
}

} // namespace
