#include "Zolva/DataModel/CChangeChainStep.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <functional>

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
