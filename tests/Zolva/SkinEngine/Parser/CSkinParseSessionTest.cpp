// The parse session the skin parser's pieces share: its budgets, its stop, its message cap and where it reads.

#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Zolva::AppEngine::CSkinParseSession;
using Zolva::Core::IMessageLog;
using Zolva::CoreUtilities::CMemMessageLog;

// Gives empty text for an empty log, which also keeps the index from becoming -1.
std::string LastText(const CMemMessageLog& log)
{
    return log.GetRecordCount() == 0 ? "" : log.GetRecord(log.GetRecordCount() - 1).m_Text.GetString();
}

struct SBudgetCase
{
    const char* name;
    int allowed;
    // Uses one unit of the budget. It has to succeed exactly allowed times after BeginParse and
    // answer false after that.
    std::function<bool(CSkinParseSession&)> use;
    const char* message;
};

// Each budget takes exactly its limit; the next use stops the parse with one Error naming the place, later uses
// answer false without another message, and the next parse starts with the whole budget again.
TEST(CSkinParseSessionTest, Budgets_StopTheParseOncePastTheirLimitAndRefillAtTheNextParse)
{
    // The 25 and 40 repeat the arguments of LowerLimits below, and the messages spell out all four
    // limits, so a changed limit needs its text changed too. Nesting is never left again, so its
    // depth equals the number of calls.
    const SBudgetCase cases[] = {
        {"elements", 25, [](CSkinParseSession& s) { return s.CountElement(); },
         "line 0: more than 25 elements read, replayed or defined in one parse; the parse stops"},
        {"files", CSkinParseSession::kMaxFileReads, [](CSkinParseSession& s) { return s.CountFileRead(); },
         "line 0: more than 4096 files read in one parse; the parse stops"},
        {"nesting", CSkinParseSession::kMaxNesting, [](CSkinParseSession& s) { return s.EnterElement(); },
         "line 0: elements nested more than 1024 deep; the parse stops"},
        {"text", 40, [](CSkinParseSession& s) { return s.ChargeText(1); },
         "line 0: more than 40 bytes of text made by substitutions and replays in one parse; the parse stops"},
    };
    for (const SBudgetCase& c : cases)
    {
        CMemMessageLog log;
        CSkinParseSession session(&log);
        // Set once before both passes, so the lowered limits have to survive BeginParse while the
        // used amounts are reset.
        session.LowerLimits(25, 40);
        for (int pass = 0; pass < 2; ++pass)
        {
            // Without this the second pass would also count the first pass's Error.
            log.Clear();
            session.BeginParse();
            for (int i = 0; i < c.allowed; ++i)
                ASSERT_TRUE(c.use(session)) << c.name << " use " << i;
            // Using up the budget is still a success; with 25 elements it is the 26th that stops
            // the parse.
            EXPECT_TRUE(session.Succeeded()) << c.name;
            EXPECT_FALSE(c.use(session)) << c.name;
            EXPECT_FALSE(c.use(session)) << c.name;
            EXPECT_TRUE(session.IsStopped()) << c.name;
            EXPECT_FALSE(session.Succeeded()) << c.name;
            EXPECT_EQ(1, log.GetMessageCount(IMessageLog::kError)) << c.name;
            EXPECT_EQ(c.message, LastText(log)) << c.name;
        }
    }
}

// A larger value and a negative one both leave the limits as they were: the first argument is for
// elements, the second for text.
TEST(CSkinParseSessionTest, LowerLimits_NeverRaisesABudget)
{
    CMemMessageLog log;
    CSkinParseSession session(&log);
    session.LowerLimits(CSkinParseSession::kMaxElements + 1, -1);
    session.BeginParse();
    for (int i = 0; i < CSkinParseSession::kMaxElements; ++i)
        ASSERT_TRUE(session.CountElement());
    EXPECT_FALSE(session.CountElement());
    // The parse has already been stopped by the elements, yet text is still accepted against its
    // own budget. One call may charge many bytes at once.
    EXPECT_TRUE(session.ChargeText(CSkinParseSession::kMaxSubstitutedTotal - 1));
}

// Past kMaxMessages the parse's own messages are left out after one Warning saying so; the limits' Errors still
// come, and the next parse logs again.
TEST(CSkinParseSessionTest, Log_CapsTheParsesOwnMessagesButNotTheLimits)
{
    CMemMessageLog log;
    CSkinParseSession session(&log);
    session.BeginParse();
    for (int i = 0; i < CSkinParseSession::kMaxMessages + 50; ++i)
        session.Log(IMessageLog::kInfo, "info");
    // With the cap at 1000, the 1050 calls leave 1000 infos and one Warning, 1001 records in all.
    EXPECT_EQ(CSkinParseSession::kMaxMessages + 1, log.GetRecordCount());
    EXPECT_EQ("More than 1000 messages in this parse: the further ones are left out", LastText(log));
    session.Stop("a limit");
    // Stop gets past the cap and adds record 1002, with the place put in front of its text.
    // Messages given to Log carry no such prefix.
    EXPECT_EQ(CSkinParseSession::kMaxMessages + 2, log.GetRecordCount());
    EXPECT_EQ("line 0: a limit", LastText(log));

    session.BeginParse();
    session.Log(IMessageLog::kWarning, "again");
    EXPECT_EQ("again", LastText(log));
}

// Where cuts the root folder off the file's path if the path starts with it. For "/Skins/" and
// "/skins/main.xml" the case is ignored and "main.xml" remains; a path outside the root, or an
// empty root, keeps the path whole. With no file only the line is named.
TEST(CSkinParseSessionTest, Where_NamesTheFileRelativeToTheRootFolderWithoutRegardToCase)
{
    struct SCase
    {
        const char* root;
        const char* file;
        const char* where;
    };
    const SCase cases[] = {
        {"/skins/", "/skins/parts/knob.xml", "parts/knob.xml, line 0"},
        {"/Skins/", "/skins/main.xml", "main.xml, line 0"},
        {"/skins/", "/other/main.xml", "/other/main.xml, line 0"},
        {"", "/skins/main.xml", "/skins/main.xml, line 0"},
        {"", "", "line 0"},
    };
    CSkinParseSession session(nullptr);
    for (const SCase& c : cases)
    {
        session.RootFolder().Assign(c.root);
        session.CurrentFile().Assign(c.file);
        EXPECT_EQ(std::string(c.where), session.Where().GetString()) << c.root << " " << c.file;
    }
}

} // namespace
