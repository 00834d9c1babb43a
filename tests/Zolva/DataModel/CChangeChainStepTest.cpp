#include "Zolva/DataModel/CChangeChainStep.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using Zolva::DataModel::CChangeChainStep;

namespace {

// Enters `depth` nested steps, then runs the body inside the innermost one.
void Nest(int depth, Zolva::Core::IMessageLog* log, const std::function<void()>& body)
{
    if (depth == 0)
    {
        body();
        return;
    }
    const CChangeChainStep step(log);
    ASSERT_TRUE(step.IsAllowed());
    Nest(depth - 1, log, body);
}

} // namespace

TEST(CChangeChainStep, PastTheDepthAStepIsRefused_ReportedOncePerChange_AndTheCountUnwinds)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    for (int change = 0; change < 2; ++change)
    {
        Nest(CChangeChainStep::kMaxDepth, &log, [&] {
            EXPECT_EQ(CChangeChainStep::kMaxDepth, CChangeChainStep::GetDepth());
            for (int refused = 0; refused < 3; ++refused)
            {
                const CChangeChainStep step(&log);
                EXPECT_FALSE(step.IsAllowed());
            }
        });
        EXPECT_EQ(0, CChangeChainStep::GetDepth());
        // One Error per change that ran into the bound.
        EXPECT_EQ(change + 1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    }
    // Without a log nothing is written, and a short chain is never refused.
    Nest(CChangeChainStep::kMaxDepth, nullptr, [] { EXPECT_FALSE(CChangeChainStep(nullptr).IsAllowed()); });
    Nest(3, &log, [] {});
    EXPECT_EQ(2, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
}

TEST(CChangeChainStep, UnderASingleReportScopeSeveralChangesAreReportedOnce)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    {
        const CChangeChainStep::CSingleReport single;
        for (int change = 0; change < 3; ++change)
            Nest(CChangeChainStep::kMaxDepth, &log, [&] { EXPECT_FALSE(CChangeChainStep(&log).IsAllowed()); });
    }
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    // The scope gone, the next change is reported again.
    Nest(CChangeChainStep::kMaxDepth, &log, [&] { EXPECT_FALSE(CChangeChainStep(&log).IsAllowed()); });
    EXPECT_EQ(2, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
}

namespace {

// Objects a change passes, by name; a step goes from one to another.
struct SObject
{
    const char* name;
};

CChangeChainStep::CEnd End(const SObject& object)
{
    return {&object, object.name};
}

// Walks the path of objects as one chain (each step inside the previous one) and answers, for each step, whether
// it was allowed; at the last step the body runs.
void Walk(const std::vector<const SObject*>& path, Zolva::Core::IMessageLog* log, std::vector<bool>& allowed,
          size_t index = 1)
{
    if (index >= path.size())
        return;
    const CChangeChainStep step(log, End(*path[index - 1]), End(*path[index]));
    allowed.push_back(step.IsAllowed());
    if (step.ClosesLoop())
        step.ReportLoop();
    if (step.IsAllowed())
        Walk(path, log, allowed, index + 1);
}

std::string LastError(const Zolva::CoreUtilities::CMemMessageLog& log)
{
    for (int i = log.GetRecordCount(); i > 0; --i)
        if (log.GetRecord(i - 1).m_Type == Zolva::Core::IMessageLog::kError)
            return log.GetRecord(i - 1).m_Text.GetString();
    return "";
}

} // namespace

TEST(CChangeChainStep, AStepBackToAnObjectOnThePathIsRefusedAndNamesTheLoop_OtherShapesPass)
{
    const SObject a{"a"}, b{"b"}, c{"c"}, d{"d"}, unnamed{nullptr};
    const struct
    {
        const char* name;
        std::vector<const SObject*> path;
        std::vector<bool> allowed;
        const char* loop;
    } cases[] = {
        {"a chain", {&a, &b, &c, &d}, {true, true, true}, nullptr},
        {"a loop of three", {&a, &b, &c, &a, &b}, {true, true, false}, "a -> b -> c -> a"},
        {"a loop of two", {&a, &b, &a}, {true, false}, "a -> b -> a"},
        {"an object linked to itself", {&a, &a}, {false}, "a -> a"},
        {"a loop that starts past the origin", {&a, &b, &c, &b}, {true, true, false}, "b -> c -> b"},
        {"a loop through an object without a name", {&a, &unnamed, &a}, {true, false}, "a -> (unnamed) -> a"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Zolva::CoreUtilities::CMemMessageLog log;
        std::vector<bool> allowed;
        Walk(c.path, &log, allowed);
        EXPECT_EQ(c.allowed, allowed);
        EXPECT_EQ(0, CChangeChainStep::GetDepth());
        EXPECT_FALSE(CChangeChainStep::IsOnPath(&a));
        if (!c.loop)
        {
            EXPECT_EQ(0, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
            continue;
        }
        EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
        EXPECT_EQ(std::string("A change came back to an object it had passed, through a loop of links and formula "
                              "objects: ") + c.loop + ". It was not followed further, and '" +
                      c.path[allowed.size()]->name + "' keeps its value.",
                  LastError(log));
    }
}

TEST(CChangeChainStep, ADiamondIsNoLoop_TheRunningStepsAloneMakeThePath)
{
    // a -> b -> d, then a -> c -> d: d is reached twice, never through itself.
    const SObject a{"a"}, b{"b"}, c{"c"}, d{"d"};
    Zolva::CoreUtilities::CMemMessageLog log;
    {
        const CChangeChainStep ab(&log, End(a), End(b));
        {
            const CChangeChainStep bd(&log, End(b), End(d));
            EXPECT_TRUE(bd.IsAllowed());
            EXPECT_TRUE(CChangeChainStep::IsOnPath(&d));
        }
        EXPECT_FALSE(CChangeChainStep::IsOnPath(&d));
    }
    {
        const CChangeChainStep ac(&log, End(a), End(c));
        const CChangeChainStep cd(&log, End(c), End(d));
        EXPECT_TRUE(cd.IsAllowed());
        EXPECT_FALSE(CChangeChainStep::IsOnPath(&b));
    }
    EXPECT_EQ(0, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
}

TEST(CChangeChainStep, ALoopThatChangesNothingIsRefusedSilently_AndOneChangeReportsOnce)
{
    const SObject a{"a"}, b{"b"};
    Zolva::CoreUtilities::CMemMessageLog log;
    {
        const CChangeChainStep ab(&log, End(a), End(b));
        // Two links keeping a and b in step: the write back would change nothing, so the caller does not report.
        const CChangeChainStep ba(&log, End(b), End(a));
        EXPECT_FALSE(ba.IsAllowed());
        EXPECT_TRUE(ba.ClosesLoop());
        // A second loop in the same change, then the depth bound: still one Error for the change.
        const CChangeChainStep again(&log, End(b), End(a));
        again.ReportLoop();
        again.ReportLoop();
        CChangeChainStep::ReportLoop(&log, End(b));
    }
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    // Not on the path: nothing to report.
    CChangeChainStep::ReportLoop(&log, End(a));
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
}

TEST(CChangeChainStep, EnteringAndLeavingStepsAllocatesNothing_AndEachThreadHasItsOwnPath)
{
    const SObject a{"a"}, b{"b"}, c{"c"};
    int allocations = -1;
    bool refused = false;
    const std::function<void()> atTheBound = [&] {
        const CChangeChainStep ab(nullptr, End(a), End(b));
        refused = !ab.IsAllowed();
    };
    {
        ZolvaTest::CAllocationCounter counter;
        Nest(CChangeChainStep::kMaxDepth, nullptr, atTheBound);
        {
            const CChangeChainStep ab(nullptr, End(a), End(b));
            const CChangeChainStep bc(nullptr, End(b), End(c));
            const CChangeChainStep ca(nullptr, End(c), End(a));
            EXPECT_TRUE(ca.ClosesLoop());
        }
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_TRUE(refused);

    // A chain on another thread does not see this thread's path.
    const CChangeChainStep ab(nullptr, End(a), End(b));
    bool seen = true;
    std::thread other([&] {
        seen = CChangeChainStep::IsOnPath(&a);
        const CChangeChainStep ba(nullptr, End(b), End(a));
        EXPECT_TRUE(ba.IsAllowed());
    });
    other.join();
    EXPECT_FALSE(seen);
    EXPECT_TRUE(CChangeChainStep::IsOnPath(&a));
}
