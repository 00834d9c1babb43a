#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"

#include "Zolva/Graphics/Bitmaps/CPixelReservation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// Buffers share the pictures' total: a holder's new size replaces its old one, a refused size keeps the old one,
// and a released buffer gives its pixels back.
TEST(CSkinPictureBudget, BuffersCountTheirPresentSizeBesideThePictures)
{
    CSkinPictureBudget budget;
    budget.SetMaxPixels(1000);
    int a = 0, b = 0;
    const struct
    {
        const char* step;
        std::function<bool()> call;
        bool result;
        unsigned long long total;
    } steps[] = {
        {"picture", [&] { return budget.Admit("p.png", 300); }, true, 300},
        {"a takes 500", [&] { return budget.ReserveBuffer(&a, 500); }, true, 800},
        {"b cannot take 300", [&] { return budget.ReserveBuffer(&b, 300); }, false, 800},
        {"a shrinks to 100", [&] { return budget.ReserveBuffer(&a, 100); }, true, 400},
        {"b takes 300", [&] { return budget.ReserveBuffer(&b, 300); }, true, 700},
        {"a cannot grow to 401 and keeps 100", [&] { return budget.ReserveBuffer(&a, 401); }, false, 700},
        {"a grows to 400 once b is gone", [&] { budget.ReleaseBuffer(&b); return budget.ReserveBuffer(&a, 400); },
         true, 700},
        {"a holder not counted releases nothing", [&] { budget.ReleaseBuffer(&b); return true; }, true, 700},
        {"pictures see the buffers", [&] { return budget.Admit("q.png", 301); }, false, 700},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(step.result, step.call());
        EXPECT_EQ(step.total, budget.GetPixels());
    }
    budget.Clear();
    EXPECT_EQ(0u, budget.GetPixels());
    EXPECT_EQ(1000u, budget.GetMaxPixels());
    // After the unload a holder's late release changes nothing.
    budget.ReleaseBuffer(&a);
    EXPECT_EQ(0u, budget.GetPixels());
}

// Holders keep the budget alive through a shared owner, and a budget no shared owner holds gives none.
TEST(CSkinPictureBudget, HoldersShareTheBudgetsOwnership)
{
    CSkinPictureBudget unshared;
    EXPECT_EQ(nullptr, unshared.GetSharedBudget());
    Zolva::Graphics::CPixelReservation reservation;
    {
        auto budget = std::make_shared<CSkinPictureBudget>();
        budget->SetMaxPixels(10);
        reservation.SetBudget(budget->GetSharedBudget());
        EXPECT_TRUE(reservation.Reserve(10));
        EXPECT_FALSE(reservation.Reserve(11));
        EXPECT_EQ(10u, budget->GetPixels());
    }
    // The owner has gone; the reservation still reaches the budget.
    reservation.Release();
    EXPECT_TRUE(reservation.Reserve(4));
}
