#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::CSkinPictureBudget;

TEST(CSkinPictureBudget, CountsEachKeyOnceAndRefusesWhatWouldPassTheTotal)
{
    const unsigned long long max = CSkinPictureBudget::kMaxPixels;
    const struct
    {
        const char* key;
        unsigned long long pixels;
        bool admitted;
        unsigned long long total;
    } steps[] = {
        {"a.png", max / 2, true, max / 2},
        // A key counted already costs nothing more, whatever it would cost now.
        {"a.png", max, true, max / 2},
        {"b.png", max / 2 + 1, false, max / 2},
        {"b.png", max / 2, true, max},
        {"c.png", 1, false, max},
        {"empty.png", 0, true, max},
        {"huge.png", ~0ULL, false, max},
    };
    CSkinPictureBudget budget;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.key) + " " + std::to_string(step.pixels));
        EXPECT_EQ(step.admitted, budget.Admit(step.key, step.pixels));
        EXPECT_EQ(step.total, budget.GetPixels());
    }
    EXPECT_FALSE(budget.Holds("c.png"));
    budget.Clear();
    EXPECT_EQ(0u, budget.GetPixels());
    EXPECT_FALSE(budget.Holds("a.png"));
    EXPECT_TRUE(budget.Admit("c.png", max));
}
