/*
 * Checks how a command holds and runs a script, using a fake script that counts its runs and adds
 * to a counter when it is deleted. The counter belongs to the test and outlives the script, so a
 * deletion can still be read once the script is gone. One test covers running and the end of the
 * command, the other the ways of replacing an owned or a borrowed script.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/IASScript.h"

#include <gtest/gtest.h>

namespace {

using Zolva::AngelScriptEngine::CASCommand;
using Zolva::AngelScriptEngine::IASScript;
using Zolva::Core::IMessageLog;

// A script that records its runs and its deletion.
class CRecordingScript : public IASScript
{
public:
    explicit CRecordingScript(int& deletions) : m_Deletions(deletions) {}
    ~CRecordingScript() override { ++m_Deletions; }
    bool Run(IMessageLog* log) override
    {
        ++m_Runs;
        m_LastLog = log;
        return true;
    }
    bool RunWithResult(void*, int, IMessageLog*) override { return false; }

    int m_Runs = 0;
    IMessageLog* m_LastLog = nullptr;

private:
    int& m_Deletions;
};

TEST(CASCommandTest, ExecuteRunsTheScriptWithTheCommandsLog)
{
    int deletions = 0;
    Zolva::CoreUtilities::CMemMessageLog log;
    auto* script = new CRecordingScript(deletions);
    {
        CASCommand command(script, true, &log);
        command.Execute();
        command.Execute();
        EXPECT_EQ(2, script->m_Runs);
        EXPECT_EQ(&log, script->m_LastLog);
        EXPECT_EQ(script, command.GetScript());
        const CASCommand& constCommand = command;
        EXPECT_EQ(script, constCommand.GetScript());
    }
    EXPECT_EQ(1, deletions);

    CASCommand empty(nullptr, true, nullptr);
    empty.Execute();
    EXPECT_EQ(nullptr, empty.GetScript());
}

TEST(CASCommandTest, SetScriptDeletesOnlyAnOwnedScriptItReplaces)
{
    const struct
    {
        bool m_FirstOwned;
        bool m_Same;
        int m_DeletionsAfterSet;
    } cases[] = {
        {true, false, 1},
        {false, false, 0},
        {true, true, 0},
        {false, true, 0},
    };
    for (const auto& c : cases)
    {
        int deletions = 0;
        CRecordingScript first(deletions);
        auto* firstOnHeap = new CRecordingScript(deletions);
        // The owned case needs a heap object, since the command may delete it; the borrowed case
        // holds one on the stack.
        IASScript* held = c.m_FirstOwned ? static_cast<IASScript*>(firstOnHeap) : &first;
        CASCommand command(held, c.m_FirstOwned, nullptr);
        int replacementDeletions = 0;
        CRecordingScript replacement(replacementDeletions);
        command.SetScript(c.m_Same ? held : &replacement, false);
        EXPECT_EQ(c.m_DeletionsAfterSet, deletions) << c.m_FirstOwned << c.m_Same;
        EXPECT_EQ(c.m_Same ? held : &replacement, command.GetScript());
        // Only an owned script that was replaced is gone by now. Setting the same script again as
        // not owned hands it back, so the test deletes it.
        if (!(c.m_FirstOwned && !c.m_Same))
            delete firstOnHeap;
        // The replacement is destroyed before the command, so the command lets go of it first.
        command.SetScript(nullptr, false);
    }
}

} // namespace
