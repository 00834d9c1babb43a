#include "Zolva/SkinEngine/GUI/Handler/CSkinTextBudget.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::CSkinTextBudget;

TEST(CSkinTextBudget, CountsTextsUntilOneWouldPassTheTotalAndRefusesEveryTextAfterIt)
{
    const struct
    {
        size_t bytes;
        bool admitted;
        size_t total;
    } steps[] = {
        {600, true, 600}, {400, true, 1000}, {1, false, 1000},
        // Once a text has been refused, a text that would fit is refused too: the first refusal stays the one.
        {0, false, 1000},
    };
    CSkinTextBudget budget;
    EXPECT_EQ(CSkinTextBudget::kMaxBytes, budget.GetMaxBytes());
    budget.SetMaxBytes(1000);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.bytes);
        EXPECT_EQ(step.admitted, budget.Admit(step.bytes));
        EXPECT_EQ(step.total, budget.GetBytes());
    }
    EXPECT_TRUE(budget.HasRefused());
    budget.Clear();
    EXPECT_FALSE(budget.HasRefused());
    EXPECT_EQ(1000u, budget.GetMaxBytes());
    EXPECT_TRUE(budget.Admit(1000));
    EXPECT_FALSE(budget.Admit(static_cast<size_t>(-1)));
}
