#pragma once

#include <gtest/gtest.h>

#include <typeinfo>

namespace ZolvaTest {

// Counts the live instances of a test class T that derives from it (made, copied and destroyed), to prove who
// deletes what: T::s_Alive is the count.
template <class T>
class TLiveCount
{
public:
    static int s_Alive;

    TLiveCount() { ++s_Alive; }
    TLiveCount(const TLiveCount&) { ++s_Alive; }
    TLiveCount& operator=(const TLiveCount&) = default;
    ~TLiveCount() { --s_Alive; }
};

template <class T>
int TLiveCount<T>::s_Alive = 0;

// A fixture whose tests start with no live instance of the counted classes and must leave none behind.
template <class... Counted>
class TNoInstanceLeftTest : public ::testing::Test
{
protected:
    void SetUp() override { ((Counted::s_Alive = 0), ...); }
    void TearDown() override { (ExpectNoneLeft(typeid(Counted).name(), Counted::s_Alive), ...); }

private:
    static void ExpectNoneLeft(const char* name, int alive) { EXPECT_EQ(0, alive) << name << " left alive"; }
};

} // namespace ZolvaTest
