/*
 * Checks that objects of unrelated types can be deleted through one common interface, by wrapping
 * each in an adapter that owns it.
 */
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva::Core;
using Zolva::CoreUtilities::TDestroyAdapter;

namespace {

class Helper
{
public:
    static int s_Alive;
    Helper() { ++s_Alive; }
    virtual ~Helper() { --s_Alive; }
};
int Helper::s_Alive = 0;

// Shares no base with the other helper and has no virtual destructor, so the adapter must delete
// it by its exact type.
class OtherHelper
{
public:
    explicit OtherHelper(int* destroyed) : m_pDestroyed(destroyed) {}
    ~OtherHelper() { ++*m_pDestroyed; }
    int* m_pDestroyed;
};

} // namespace

TEST(TDestroyAdapter, OwnerDeletesHeterogeneousHelpers)
{
    int otherDestroyed = 0;
    {
        std::vector<std::unique_ptr<IDestroy>> owner;
        owner.emplace_back(new TDestroyAdapter<Helper>(new Helper));
        owner.emplace_back(new TDestroyAdapter<OtherHelper>(new OtherHelper(&otherDestroyed)));
        // An adapter may hold null; destroying it changes neither count.
        owner.emplace_back(new TDestroyAdapter<Helper>(nullptr));
        EXPECT_EQ(1, Helper::s_Alive);
    }
    EXPECT_EQ(0, Helper::s_Alive);
    EXPECT_EQ(1, otherDestroyed);
}
