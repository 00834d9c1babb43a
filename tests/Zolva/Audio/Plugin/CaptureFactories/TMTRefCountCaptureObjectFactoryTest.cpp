/*
 * Exercises the input side of the capture objects, where writers replace a factory's
 * reference-counted value item and an audio-side reader collects the replacements. SetValue and
 * TakeValue install a new item unless the value is unchanged, mark the factory changed and notify;
 * the displaced item waits on a retire list until a release pass finds no other holder.
 * TakeChangedItems passes changed items to a callback under the lock shared by the collection, and
 * reports false when a writer has that lock. The typed tests run for curves, surfaces, strings and
 * custom properties; the plain tests cover single kinds, lock contention and all roles running at
 * once.
 */
#include "Zolva/Audio/Plugin/CaptureFactories/TMTRefCountCaptureObjectFactories.h"

#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/CaptureFactories/CaptureFactoryKinds.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Zolva::Audio::Plugin::TMTRefCountCaptureObjectFactories;
using Zolva::System::CCriticalSection;
using Zolva::System::CThread;
using namespace ZolvaTest;

namespace {

// The factories under test with their lock and the reader's references. A non-null entry of held
// owns one reference to an item, given back when Take replaces the entry or when ReleaseHeld runs.
template <class Kind>
struct TInputSide
{
    typedef TMTRefCountCaptureObjectFactories<typename Kind::T, typename Kind::Info, typename Kind::InfoClass>
        Factories;
    typedef typename Factories::Item Item;

    explicit TInputSide(int count) : descriptors(count), factories(descriptors, lock), held(count, nullptr) {}
    // The body runs before the members are destroyed, so the reader's references are gone by the
    // time the factories go.
    ~TInputSide() { ReleaseHeld(); }

    // The audio-side reader: keeps the items it was handed, releasing the ones they replace.
    bool Take()
    {
        // An item arrives with a reference already counted for the reader, so the callback stores
        // it without AddRef: after the first Take the count is 2, one for the factory and one for
        // held. Entries of unchanged factories stay as they are.
        return factories.TakeChangedItems([this](int index, Item& item) {
            if (held[index])
                held[index]->Release();
            held[index] = &item;
        });
    }
    void ReleaseHeld()
    {
        for (Item*& item : held)
        {
            if (item)
                item->Release();
            // Clearing the entry lets the destructor run this again after an explicit call without
            // releasing twice.
            item = nullptr;
        }
    }

    // Declaration order matters: the factories are built from descriptors and lock, so both must
    // come first, and destruction in reverse order removes the factories before the lock.
    TDescriptors<Kind> descriptors;
    CCriticalSection lock;
    Factories factories;
    std::vector<Item*> held;
};

// A collection of one factory, its change flag cleared, with a counter of its value-changed notifications.
template <class Kind>
struct TQuietFactory
{
    typedef typename TInputSide<Kind>::Factories::Factory Factory;
    // Returns its argument so that the flag can be cleared within the constructor's initializer
    // list, where the reference member is bound.
    static Factory& Cleared(Factory& factory)
    {
        factory.ClearChanged();
        return factory;
    }
    TQuietFactory() : side(1), factory(Cleared(side.factories.GetFactory(0))), changed(factory.GetValueChangedEvent())
    {
    }
    // Initialized in this order: side must exist before factory can refer into it, and factory
    // before changed can listen to its event.
    TInputSide<Kind> side;
    Factory& factory;
    CCountingListener changed;
};

template <class Kind>
class TMTRefCountCaptureObjectFactoryTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(TMTRefCountCaptureObjectFactoryTest, CaptureFactoryKinds);

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, Collection_StartsWithTheDescriptorDefaults)
{
    typedef TypeParam Kind;
    TInputSide<Kind> side(3);

    Zolva::Containers::IVector<Zolva::DataModel::TICaptureObjectFactory<typename Kind::T, typename Kind::Info>>&
        list = side.factories;
    ASSERT_EQ(3, list.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(("object" + std::to_string(i)).c_str(), list.GetItem(i).GetInfo().GetName());
        // The descriptors give object i the default 100 + i, so the factories read 100, 101 and
        // 102.
        EXPECT_EQ(100 + i, Kind::ReadCopy(list.GetItem(i).GetValue()));
        EXPECT_TRUE(side.factories.GetFactory(i).IsChanged());
        // The single reference is the factory's own, as no reader has taken the item yet.
        EXPECT_EQ(1, side.factories.GetFactory(i).GetValueItem()->GetRefCount());
    }
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, SetValue_NewValueReplacesTheItemAndFreesTheOldOne)
{
    typedef TypeParam Kind;
    TQuietFactory<Kind> one;
    auto& factory = one.factory;
    // Kept for its address only: SetValue below frees this item, so it must not be read through
    // the pointer afterwards.
    auto* before = factory.GetValueItem();

    auto value = Kind::Make(5);
    factory.SetValue(Kind::Get(*value));
    value.reset(); // the factory holds its own copy
    EXPECT_NE(before, factory.GetValueItem());
    EXPECT_EQ(5, Kind::Read(factory.GetValueItem()->Get()));
    EXPECT_EQ(1, one.changed.Count());
    EXPECT_TRUE(factory.IsChanged());
    // Unbound, the writer's own release pass freed the old item at once.
    EXPECT_EQ(0, factory.GetRetiredCount());

    // TakeValue becomes the owner of the heap value, so the test does not delete it; SetValue
    // above copied its argument instead.
    factory.TakeValue(Kind::NewValue(6));
    EXPECT_EQ(6, Kind::Read(factory.GetValueItem()->Get()));
    EXPECT_EQ(2, one.changed.Count());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, SetValue_TheCurrentValueChangesNothing)
{
    typedef TypeParam Kind;
    TQuietFactory<Kind> one;
    auto& factory = one.factory;
    auto* item = factory.GetValueItem();

    // The argument is the factory's own stored value. Writing it back must leave the item in
    // place, since a replacement would wake the listeners and the reader for nothing.
    factory.SetValue(item->Get());
    EXPECT_EQ(item, factory.GetValueItem());
    EXPECT_EQ(0, one.changed.Count());
    EXPECT_FALSE(factory.IsChanged());
    EXPECT_EQ(0, factory.GetRetiredCount());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, HeldItem_SurvivesReplacementsAndReleasePasses)
{
    typedef TypeParam Kind;
    TInputSide<Kind> side(1);
    auto& factory = side.factories.GetFactory(0);
    ASSERT_TRUE(side.Take());
    auto* held = side.held[0];
    ASSERT_EQ(2, held->GetRefCount());

    // Pass 1 retires the default item, which the reader still holds. Passes 2 and 3 retire values
    // 1 and 2, which nobody holds, so they are freed at once and one retired item remains.
    for (int n = 1; n <= 3; ++n)
    {
        factory.TakeValue(Kind::NewValue(n));
        factory.ReleaseUnusedValues();
    }
    // Read after the replacements: the address checker fails here if the item was freed.
    EXPECT_EQ(100, Kind::Read(held->Get()));
    EXPECT_EQ(1, factory.GetRetiredCount());

    // The audio thread takes the new value and lets the old item go; the next pass frees it.
    ASSERT_TRUE(side.Take());
    EXPECT_EQ(3, Kind::Read(side.held[0]->Get()));
    // The reader's Release does not free the item: it stays on the retire list until a release
    // pass, which keeps the freeing off the audio thread.
    EXPECT_EQ(1, factory.GetRetiredCount());
    factory.ReleaseUnusedValues();
    EXPECT_EQ(0, factory.GetRetiredCount());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, BoundFactory_FreesOnlyOnItsReleaseThread)
{
    typedef TypeParam Kind;
    TInputSide<Kind> side(1);
    auto& factory = side.factories.GetFactory(0);
    std::thread releaser;
    // Thread X, bound before it ends: runs one release pass when asked.
    std::atomic<int> request(0);
    std::atomic<bool> passDone(false);
    CThread::Handle handle{};
    std::atomic<bool> started(false);
    releaser = std::thread([&] {
        handle = CThread::GetCurrentThreadHandle();
        // The store publishes handle: the main thread reads it only after it has seen started
        // become true.
        started.store(true);
        // Waiting here keeps thread X alive while the main thread binds the factory and checks
        // that its own pass frees nothing.
        while (request.load() == 0)
            std::this_thread::yield();
        factory.ReleaseUnusedValues();
        passDone.store(true);
    });
    while (!started.load())
        std::this_thread::yield();
    factory.SetReleaseThread(handle, true);

    factory.TakeValue(Kind::NewValue(1)); // replaces, retires the default
    factory.TakeValue(Kind::NewValue(2)); // replaces, retires value 1
    EXPECT_EQ(2, factory.GetRetiredCount());
    factory.ReleaseUnusedValues(); // not thread X: nothing
    EXPECT_EQ(2, factory.GetRetiredCount());

    request.store(1);
    releaser.join();
    ASSERT_TRUE(passDone.load());
    // No reader held the two retired items, so one pass on thread X frees both; value 2 is current
    // and is untouched.
    EXPECT_EQ(0, factory.GetRetiredCount());
    EXPECT_EQ(2, Kind::Read(factory.GetValueItem()->Get()));
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, TakeChangedItems_HandsOutChangedItemsWithoutAllocating)
{
    typedef TypeParam Kind;
    TInputSide<Kind> side(3);
    // New factories count as changed, so this first call takes all three items and clears their
    // flags. Afterwards only factory 1 has something to hand out.
    ASSERT_TRUE(side.Take());
    side.factories.GetFactory(1).TakeValue(Kind::NewValue(7));
    auto* unchanged = side.held[0];

    // Starts at -1 so that a count that was never read cannot pass for zero.
    int allocations = -1;
    bool taken = false;
    {
        CAllocationCounter counter;
        taken = side.Take();
        allocations = counter.GetCount();
    }
    // The checks stand outside the counter's scope, so that only Take is measured.
    EXPECT_TRUE(taken);
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(unchanged, side.held[0]);
    EXPECT_EQ(7, Kind::Read(side.held[1]->Get()));
    EXPECT_FALSE(side.factories.GetFactory(1).IsChanged());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, Destruction_LeavesAHeldItemToItsLastHolder)
{
    typedef TypeParam Kind;
    typename TInputSide<Kind>::Item* held = nullptr;
    {
        TInputSide<Kind> side(1);
        ASSERT_TRUE(side.Take());
        held = side.held[0];
        // The count goes from 2 to 3 here. Leaving the block drops the reader's reference and then
        // the factory's, which leaves 1 for this pointer.
        held->AddRef();
    }
    EXPECT_EQ(1, held->GetRefCount());
    EXPECT_EQ(100, Kind::Read(held->Get()));
    // Gives back the last reference, which frees the item although its factory no longer exists.
    held->Release();
}

TEST(TMTRefCountCaptureObjectFactory, Text_EqualTakeValueIsRetiredAndFreedByTheReleasePass)
{
    TQuietFactory<SStringFactoryKind> one;
    auto& factory = one.factory;
    std::thread::id releaseThread;
    std::thread x([&] { releaseThread = std::this_thread::get_id(); });
    // Bound to a thread that is gone: the buffer waits on the retire list.
    CThread::Handle handle = x.native_handle();
    x.join();
    factory.SetReleaseThread(handle, true);

    auto* item = factory.GetValueItem();
    // The default of object 0 is already the text "100", so the item stays. The factory still owns
    // the passed buffer, and as this is not the release thread it has to retire it.
    factory.TakeValue(SStringFactoryKind::NewValue(100));
    EXPECT_EQ(item, factory.GetValueItem());
    EXPECT_EQ(0, one.changed.Count());
    EXPECT_FALSE(factory.IsChanged());
    EXPECT_EQ(1, factory.GetRetiredCount());

    // Unbound again, the next pass frees the buffer (the leak checker sees it otherwise).
    factory.SetReleaseThread(CThread::GetCurrentThreadHandle(), false);
    factory.ReleaseUnusedValues();
    EXPECT_EQ(0, factory.GetRetiredCount());
}

TEST(TMTRefCountCaptureObjectFactory, Text_NullReadsAsEmpty)
{
    TInputSide<SStringFactoryKind> side(1);
    auto& factory = side.factories.GetFactory(0);

    // A null text is stored as an empty one, so readers of an input item get a valid string, and
    // CreateValue returns a buffer the caller must delete.
    factory.SetValue(nullptr);
    EXPECT_STREQ("", factory.GetValueItem()->Get());
    char* copy = factory.CreateValue();
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("", copy);
    delete[] copy;

    factory.TakeValue(nullptr);
    EXPECT_STREQ("", factory.GetValueItem()->Get());
}

TEST(TMTRefCountCaptureObjectFactory, CustomProperty_EqualValueChangesNothing)
{
    TInputSide<SPropertyFactoryKind> side(1);
    auto& factory = side.factories.GetFactory(0);
    factory.ClearChanged();
    auto* item = factory.GetValueItem();

    factory.SetValue(CNumberProperty(100));
    // Another object with the same number counts as equal. The factory is unbound, so the object
    // it was given is freed at once and nothing stays retired.
    factory.TakeValue(*new CNumberProperty(100));
    EXPECT_EQ(item, factory.GetValueItem());
    EXPECT_FALSE(factory.IsChanged());
    EXPECT_EQ(0, factory.GetRetiredCount());
}

TEST(TMTRefCountCaptureObjectFactory, TakeChangedItems_SkipsTheBlockWhileAWriterHoldsTheLock)
{
    TInputSide<SStringFactoryKind> side(1);
    std::atomic<bool> locked(false);
    std::atomic<bool> unlock(false);
    std::thread writer([&] {
        // Locking through one factory takes the lock shared by the collection. A second thread
        // holds it, so that Take meets an owner other than itself.
        side.factories.GetFactory(0).Lock();
        locked.store(true);
        while (!unlock.load())
            std::this_thread::yield();
        side.factories.GetFactory(0).Unlock();
    });
    while (!locked.load())
        std::this_thread::yield();

    EXPECT_FALSE(side.Take());
    EXPECT_EQ(nullptr, side.held[0]);
    // The flag survives the skipped block, so the next successful Take still delivers the item.
    EXPECT_TRUE(side.factories.GetFactory(0).IsChanged());

    unlock.store(true);
    writer.join();
    EXPECT_TRUE(side.Take());
    EXPECT_STREQ("100", side.held[0]->Get());
}

TEST(TMTRefCountCaptureObjectFactory, Threads_AudioReaderWritersAndReleaseTimer)
{
    typedef SCurveFactoryKind Kind;
    TInputSide<Kind> side(2);
    std::atomic<bool> done(false);

    std::thread writer([&] {
        for (int n = 1; n <= 1500; ++n)
        {
            // Odd n go to factory 1 and even n to factory 0, which also gets -n whenever n is a
            // multiple of 3.
            side.factories.GetFactory(n % 2).SetValue(CLinearFunction(n));
            if (n % 3 == 0)
                side.factories.GetFactory(0).TakeValue(*new CLinearFunction(-n));
        }
        done.store(true);
    });
    std::thread audio([&] {
        while (!done.load())
        {
            side.Take();
            // Reading every held item: the thread and address checkers fail here if one was freed under it.
            for (auto* item : side.held)
            {
                if (item)
                {
                    // Zero is never written: the defaults are 100 and 101, and the writer sends n
                    // from 1 up or -n from -3 down.
                    EXPECT_NE(0, Kind::Read(item->Get()));
                }
            }
        }
    });
    std::thread reader([&] {
        while (!done.load())
            Kind::ReadCopy(side.factories.GetFactory(1).CreateValue());
    });
    std::thread timer([&] {
        // The factories are not bound to a release thread, so these passes may free items while
        // the writer and the audio thread work.
        while (!done.load())
            side.factories.ReleaseUnusedValues();
    });
    writer.join();
    audio.join();
    reader.join();
    timer.join();

    // With the threads joined nobody contends for the lock, so this call must succeed. It collects
    // whatever the audio thread had not yet taken.
    ASSERT_TRUE(side.Take());
    // The last write to factory 0 is at n = 1500, where SetValue(1500) is followed by TakeValue of
    // -1500. Factory 1 last changes at n = 1499.
    EXPECT_EQ(-1500, Kind::Read(side.held[0]->Get()));
    EXPECT_EQ(1499, Kind::Read(side.held[1]->Get()));
    // Now only the factories hold references, so the pass below must empty both retire lists.
    side.ReleaseHeld();
    side.factories.ReleaseUnusedValues();
    EXPECT_EQ(0, side.factories.GetFactory(0).GetRetiredCount());
    EXPECT_EQ(0, side.factories.GetFactory(1).GetRetiredCount());
}

} // namespace
