/*
 * Checks a message log that keeps records in memory and filters them by a maximum level. The
 * maximum acts twice: a message above it is not stored when added, and a stored record above it is
 * passed over when messages are counted or printed. Raising the maximum therefore brings back
 * records that were hidden, but not messages that were refused. The printing tests capture
 * standard output and compare it exactly.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Zolva::Core::IMessageLog;
using Zolva::CoreUtilities::CMemMessageLog;

// The visible records as "type:text" in order.
std::vector<std::string> Visible(const CMemMessageLog& log)
{
    // Walks the stored records by index and asks the log about each one, because hidden records
    // still occupy an index.
    std::vector<std::string> result;
    for (int i = 0; i < log.GetRecordCount(); ++i)
        if (log.IsVisible(log.GetRecord(i)))
            result.push_back(std::to_string(log.GetRecord(i).m_Type) + ":" + log.GetRecord(i).m_Text.GetString());
    return result;
}

std::string Printed(const CMemMessageLog& log, void (*print)(const CMemMessageLog&))
{
    // The parameter is a plain function pointer, so the lambdas passed in cannot capture anything
    // and get the log as their argument.
    testing::internal::CaptureStdout();
    print(log);
    return testing::internal::GetCapturedStdout();
}

TEST(CMemMessageLog, DefaultMaximum_KeepsEveryLevel)
{
    CMemMessageLog log;
    EXPECT_EQ(-1, log.GetMaxLevel());
    // With the maximum at -1 even the smallest int is kept, so negative levels need no special
    // care from callers.
    const int levels[] = {0, 2, 3, 1000, -1, -2147483647 - 1};
    for (int level : levels)
        log.AddMessage(IMessageLog::kWarning, "w", level);
    EXPECT_EQ(6, log.GetMessageCount());
    EXPECT_EQ(6, log.GetMessageCount(IMessageLog::kWarning));
    EXPECT_EQ(0, log.GetMessageCount(IMessageLog::kError));
}

TEST(CMemMessageLog, MaximumTwo_DropsLevelThreeAndMinusOne)
{
    CMemMessageLog log;
    log.SetMaxLevel(2);
    log.AddMessage(IMessageLog::kError, "level 0", 0);
    log.AddMessage(IMessageLog::kError, "level 2", 2);
    log.AddMessage(IMessageLog::kError, "level 3", 3);
    // Level -1 is dropped as if it lay above 2, which fits an unsigned comparison: -1 becomes
    // 4294967295. The same reading makes a maximum of -1 admit every level.
    log.AddMessage(IMessageLog::kError, "level -1", -1);
    // The record count is 2 as well, so the two refused messages were never stored, not merely
    // hidden.
    EXPECT_EQ(2, log.GetRecordCount());
    EXPECT_EQ(2, log.GetMessageCount());
    const std::vector<std::string> expected = {"0:level 0", "0:level 2"};
    EXPECT_EQ(expected, Visible(log));
}

TEST(CMemMessageLog, LoweringTheMaximum_HidesStoredMessagesUntilRaisedAgain)
{
    CMemMessageLog log;
    log.SetMaxLevel(2);
    log.AddMessage(IMessageLog::kInfo, "low", 0);
    log.AddMessage(IMessageLog::kInfo, "high", 2);
    log.SetMaxLevel(1);
    EXPECT_EQ(1, log.GetMessageCount());
    EXPECT_EQ(1, log.GetMessageCount(IMessageLog::kInfo));
    EXPECT_EQ("Info: low\n", Printed(log, [](const CMemMessageLog& l) { l.PrintAll(); }));
    // The newest record, "high", is hidden now, so PrintLast goes back to the newest visible one.
    EXPECT_EQ("Info: low\n", Printed(log, [](const CMemMessageLog& l) { l.PrintLast(); }));
    // Index 1 still reaches the hidden record, but PrintMessage applies the filter itself and
    // prints nothing.
    EXPECT_EQ("", Printed(log, [](const CMemMessageLog& l) { l.PrintMessage(l.GetRecord(1)); }));
    log.SetMaxLevel(2);
    EXPECT_EQ(2, log.GetMessageCount());
}

TEST(CMemMessageLog, RemoveMessages_KeepsTheOthersInOrder)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kError, "e", 0);
    log.AddMessage(IMessageLog::kWarning, "w1", 0);
    log.AddMessage(IMessageLog::kInfo, "i", 0);
    log.AddMessage(IMessageLog::kWarning, "w2", 0);
    log.RemoveMessages(IMessageLog::kWarning);
    const std::vector<std::string> expected = {"0:e", "2:i"};
    EXPECT_EQ(expected, Visible(log));
    EXPECT_EQ(0, log.GetMessageCount(IMessageLog::kWarning));
    log.Clear();
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_EQ(0, log.GetRecordCount());
}

TEST(CMemMessageLog, Printing_UsesTheTypeWordAndSkipsWhatIsNotAsked)
{
    CMemMessageLog log;
    // Type 7 is none of the named types, so it prints with the general word "Message".
    log.AddMessage(7, "plain", 0);
    log.AddMessage(IMessageLog::kError, "Fatal error: model parsing failed", 0);
    log.AddMessage(IMessageLog::kWarning, "first", 0);
    log.AddMessage(IMessageLog::kWarning, "second", 0);
    // A null text is stored as an empty one: the line still has its type word, colon and space.
    log.AddMessage(IMessageLog::kInfo, nullptr, 0);
    EXPECT_EQ("Message: plain\n", Printed(log, [](const CMemMessageLog& l) { l.PrintMessage(l.GetRecord(0)); }));
    EXPECT_EQ("Message: plain\nError: Fatal error: model parsing failed\nWarning: first\nWarning: second\nInfo: \n",
              Printed(log, [](const CMemMessageLog& l) { l.PrintAll(); }));
    EXPECT_EQ("Info: \n", Printed(log, [](const CMemMessageLog& l) { l.PrintLast(); }));
    EXPECT_EQ("Warning: second\n",
              Printed(log, [](const CMemMessageLog& l) { l.PrintLastOfType(IMessageLog::kWarning); }));
    EXPECT_EQ("", Printed(log, [](const CMemMessageLog& l) { l.PrintLastOfType(5); }));
    EXPECT_EQ("", Printed(CMemMessageLog(), [](const CMemMessageLog& l) { l.PrintLast(); }));
}

TEST(CMemMessageLog, AddMessage_KeepsItsOwnCopyOfTheText)
{
    CMemMessageLog log;
    char text[] = "original";
    log.AddMessage(IMessageLog::kError, text, 0);
    std::strcpy(text, "changed");
    EXPECT_STREQ("original", log.GetRecord(0).m_Text.GetString());
}

TEST(CMemMessageLog, ManyMessages_AreAllKeptInOrder)
{
    CMemMessageLog log;
    // Types cycle through 0, 1 and 2, so type 0 falls on 0, 3, ... 999, which is 334 of the 1000
    // messages.
    for (int i = 0; i < 1000; ++i)
        log.AddMessage(i % 3, std::to_string(i).c_str(), 0);
    ASSERT_EQ(1000, log.GetMessageCount());
    EXPECT_EQ(334, log.GetMessageCount(IMessageLog::kError));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(std::to_string(i), log.GetRecord(i).m_Text.GetString());
}

} // namespace
