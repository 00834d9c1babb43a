/*
 * Exercises reference-counted items that begin with one reference and delete the value they hold
 * when the last reference is released. One shared test body runs over the plain and the MT item
 * type, and a further test drives the MT item from several threads at once. Payload counts its
 * destructions in a static atomic, so a test that reads the count has to reset it before it
 * creates its item.
 */
#include "Zolva/Core/Core/Ownership/MTRefCountItem.h"
#include "Zolva/Core/Core/Ownership/RefCountItem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Zolva::Core;

namespace {

class Payload
{
public:
    static std::atomic<int> s_Destroyed;
    explicit Payload(int value) : m_Value(value) {}
    virtual ~Payload() { ++s_Destroyed; }
    int m_Value;
};
std::atomic<int> Payload::s_Destroyed(0);

template <class Item>
class RefCountItemTest : public ::testing::Test
{
};

typedef ::testing::Types<RefCountItem<const Payload&, OwnedPtr<const Payload>>,
                         MTRefCountItem<const Payload&, OwnedPtr<const Payload>>>
    ItemTypes;
TYPED_TEST_SUITE(RefCountItemTest, ItemTypes);

} // namespace

TYPED_TEST(RefCountItemTest, StartsAtOneAndLastReleaseDeletesValue)
{
    Payload::s_Destroyed = 0;
    IRefCountItem<const Payload&>* item = new TypeParam(new Payload(7));
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(7, item->Get().m_Value);
    EXPECT_EQ(7, (*item)->m_Value);
    const Payload& viaConversion = *item;
    EXPECT_EQ(&item->Get(), &viaConversion);
    item->AddRef();
    EXPECT_EQ(2, item->GetRefCount());
    item->Release();
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(0, Payload::s_Destroyed);
    item->Release();
    EXPECT_EQ(1, Payload::s_Destroyed);
}

TEST(RefCountItem, StringHolderGivesItsOwnCopyOfTheText)
{
    // A writable local array lets the test change the source afterwards; the item must still read
    // "shared", which shows that it holds copied characters and not the pointer.
    char text[] = "shared";
    IRefCountItem<const char*>* item = new MTRefCountItem<const char*, CCharString>(text);
    text[0] = 'X';
    EXPECT_STREQ("shared", item->Get());
    const char* viaConversion = *item;
    EXPECT_EQ(item->Get(), viaConversion);
    item->Release();

    IRefCountItem<const char*>* plain = new RefCountItem<const char*, CCharString>(nullptr);
    EXPECT_STREQ("", plain->Get());
    plain->Release();
}

TEST(MTRefCountItem, ConcurrentAddRefReleaseKeepsCountAndDeletesOnce)
{
    Payload::s_Destroyed = 0;
    IRefCountItem<const Payload&>* item = new MTRefCountItem<const Payload&, OwnedPtr<const Payload>>(new Payload(1));
    // Every round adds before it releases, so together with the creator's reference the count
    // stays at 1 or more and neither thread can trigger the deletion.
    auto work = [item]() {
        for (int i = 0; i < 100000; ++i)
        {
            item->AddRef();
            item->Release();
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(0, Payload::s_Destroyed);

    // Many threads dropping the references they were handed: exactly one of them deletes.
    const int threads = 8;
    // Seven added references and the creator's one make eight, one for each releasing thread.
    // After the joins the item must not be touched any more.
    for (int i = 0; i < threads - 1; ++i)
        item->AddRef();
    std::thread releasers[threads];
    for (int i = 0; i < threads; ++i)
        releasers[i] = std::thread([item]() { item->Release(); });
    for (int i = 0; i < threads; ++i)
        releasers[i].join();
    EXPECT_EQ(1, Payload::s_Destroyed);
}
