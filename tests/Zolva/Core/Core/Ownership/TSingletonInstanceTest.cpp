#include "Zolva/Core/Core/Ownership/TSingletonInstance.h"

#include "Zolva/Core/System/CCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts the objects made and deleted; each test uses its own type so that their shared states stay apart.
template <int N>
struct TCounted
{
    static std::atomic<int> s_Made;
    static std::atomic<int> s_Deleted;
    TCounted() { ++s_Made; }
    ~TCounted() { ++s_Deleted; }
    // Each test starts from zero, also when the test program repeats its tests.
    static void ResetCounts()
    {
        s_Made.store(0);
        s_Deleted.store(0);
    }
};
template <int N>
std::atomic<int> TCounted<N>::s_Made{0};
template <int N>
std::atomic<int> TCounted<N>::s_Deleted{0};

template <int N>
using THolder = Zolva::Core::TSingletonInstance<TCounted<N>, Zolva::System::CCriticalSection>;

TEST(TSingletonInstance, TheFirstUserCreatesTheInstanceAndTheLastDeletesIt)
{
    typedef THolder<1> Holder;
    TCounted<1>::ResetCounts();
    std::unique_ptr<Holder> first(new Holder());
    std::unique_ptr<Holder> second(new Holder());
    EXPECT_EQ(0, TCounted<1>::s_Made.load());
    EXPECT_EQ(nullptr, Holder::PeekInstance());

    TCounted<1>* instance = first->GetInstance();
    ASSERT_NE(nullptr, instance);
    // A holder counts once however often it asks.
    EXPECT_EQ(instance, first->GetInstance());
    EXPECT_EQ(1, Holder::GetUserCount());
    EXPECT_EQ(instance, second->GetInstance());
    EXPECT_EQ(2, Holder::GetUserCount());
    EXPECT_EQ(1, TCounted<1>::s_Made.load());

    first.reset();
    EXPECT_EQ(0, TCounted<1>::s_Deleted.load());
    EXPECT_EQ(instance, Holder::PeekInstance());
    second.reset();
    EXPECT_EQ(1, TCounted<1>::s_Deleted.load());
    EXPECT_EQ(nullptr, Holder::PeekInstance());
    EXPECT_EQ(0, Holder::GetUserCount());

    // A holder made afterwards gets a new instance.
    Holder third;
    EXPECT_NE(nullptr, third.GetInstance());
    EXPECT_EQ(2, TCounted<1>::s_Made.load());
}

TEST(TSingletonInstance, AHolderThatNeverAskedNeitherCountsNorDeletes)
{
    typedef THolder<2> Holder;
    TCounted<2>::ResetCounts();
    Holder user;
    ASSERT_NE(nullptr, user.GetInstance());
    {
        Holder idle;
        EXPECT_FALSE(idle.IsCounted());
    }
    EXPECT_TRUE(user.IsCounted());
    EXPECT_EQ(1, Holder::GetUserCount());
    EXPECT_EQ(0, TCounted<2>::s_Deleted.load());
}

// Holders made, used and destroyed on many threads at once: one instance at a time, every one deleted.
TEST(TSingletonInstance, HoldersOnManyThreadsShareOneInstanceAtATime)
{
    typedef THolder<3> Holder;
    TCounted<3>::ResetCounts();
    std::atomic<int> mismatches{0};
    Holder keeper;
    TCounted<3>* kept = keeper.GetInstance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
            {
                Holder holder;
                if (holder.GetInstance() != kept)
                    ++mismatches;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, mismatches.load());
    EXPECT_EQ(1, TCounted<3>::s_Made.load());
    EXPECT_EQ(1, Holder::GetUserCount());

    // Without a keeper, instances come and go; each one made is deleted.
    std::vector<std::thread> churn;
    std::unique_ptr<Holder> last(new Holder());
    last.reset();
    for (int t = 0; t < 8; ++t)
        churn.emplace_back([] {
            for (int i = 0; i < 200; ++i)
            {
                Holder holder;
                holder.GetInstance();
            }
        });
    for (std::thread& thread : churn)
        thread.join();
    EXPECT_EQ(TCounted<3>::s_Made.load() - 1, TCounted<3>::s_Deleted.load());
}

} // namespace
