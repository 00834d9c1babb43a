#include "Zolva/Audio/Plugin/CaptureFactories/TConstMTCaptureObjectFactories.h"

#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/CaptureFactories/CaptureFactoryKinds.h"
#include "Zolva/Audio/Plugin/EventBlocker.h"
#include "Zolva/Core/Core/CDirty.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Zolva::Audio::Plugin::TConstMTCaptureObjectFactories;
using Zolva::Audio::Plugin::TMTCaptureObjectFactory;
using Zolva::System::CCriticalSection;
using namespace ZolvaTest;

namespace {

// The dirty flags of a DSP core's outputs of one kind.
class CDirtyFlags : public Zolva::Containers::IVector<Zolva::Core::IDirty>
{
public:
    explicit CDirtyFlags(int count) : m_Flags(count) {}
    int GetCount() const override { return static_cast<int>(m_Flags.size()); }
    const Zolva::Core::IDirty& GetItem(int index) const override { return m_Flags[index]; }
    Zolva::Core::IDirty& GetItem(int index) override { return m_Flags[index]; }

private:
    std::vector<Zolva::Core::CDirty> m_Flags;
};

// An instance's output side of one kind: the DSP core's values and dirty flags, the shared output lock and the
// factories built over them.
template <class Kind>
struct TOutputSide
{
    typedef TConstMTCaptureObjectFactories<typename Kind::T, typename Kind::Info, typename Kind::InfoClass> Factories;

    explicit TOutputSide(int count)
        : descriptors(count), values(count), dirty(count), factories(descriptors, values, lock)
    {
    }

    // The audio thread's publication: try-lock, publish the dirty values, unlock, notify. False when skipped.
    bool Publish()
    {
        if (!lock.TryLock())
            return false;
        factories.PublishDirtyValues(values, dirty);
        lock.Unlock();
        factories.NotifyChangedValues();
        return true;
    }

    TDescriptors<Kind> descriptors;
    TCoreValues<Kind> values;
    CDirtyFlags dirty;
    CCriticalSection lock;
    Factories factories;
};

template <class Kind>
class TMTCaptureObjectFactoryTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(TMTCaptureObjectFactoryTest, CaptureFactoryKinds);

TYPED_TEST(TMTCaptureObjectFactoryTest, Collection_BorrowsTheCoreValuesAndMarksThemChanged)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(3);

    const Zolva::Containers::IConstVector<Zolva::DataModel::TIConstCaptureObjectFactory<typename Kind::T,
                                                                                       typename Kind::Info>>& list =
        side.factories;
    ASSERT_EQ(3, list.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(("object" + std::to_string(i)).c_str(), list.GetItem(i).GetInfo().GetName());
        EXPECT_EQ(i, Kind::ReadCopy(list.GetItem(i).GetValue()));
        EXPECT_TRUE(side.factories.GetFactory(i).IsChanged());
    }
    // The core's value itself is published, not a copy: a change inside it shows at once.
    side.values.Set(1, 7);
    side.factories.GetFactory(1).SetValueReference(side.values.GetValue(1));
    EXPECT_EQ(7, Kind::ReadCopy(side.factories.GetFactory(1).CreateValue()));
}

TYPED_TEST(TMTCaptureObjectFactoryTest, CreateValue_CopySurvivesPublicationAndTheCoreValue)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(1);
    auto& factory = side.factories.GetFactory(0);

    auto copy = factory.CreateValue();
    side.values.Set(0, 5); // destroys the object the factory borrowed
    factory.SetValueReference(side.values.GetValue(0));
    EXPECT_EQ(0, Kind::ReadCopy(copy));
    EXPECT_EQ(5, Kind::ReadCopy(factory.CreateValue()));
}

TYPED_TEST(TMTCaptureObjectFactoryTest, SetValue_OwnsACopyUntilTheNextDirtyPublication)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(2);
    auto& factory = side.factories.GetFactory(0);
    CCountingListener changed(factory.GetValueChangedEvent());
    factory.ClearChanged();

    {
        auto written = Kind::Make(9);
        factory.SetValue(Kind::Get(*written));
    }
    EXPECT_EQ(1, changed.Count());
    EXPECT_TRUE(factory.IsChanged());
    EXPECT_EQ(9, Kind::ReadCopy(factory.CreateValue()));

    // A publication without the dirty flag keeps the written value; with it the core's value replaces it and the
    // owned copy is freed (the leak checker sees it otherwise).
    side.Publish();
    EXPECT_EQ(9, Kind::ReadCopy(factory.CreateValue()));
    side.values.Set(0, 3);
    side.dirty.GetItem(0).SetDirty();
    side.Publish();
    EXPECT_EQ(3, Kind::ReadCopy(factory.CreateValue()));
    EXPECT_FALSE(side.dirty.GetItem(0).IsDirty());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, Publication_NotifiesOnlyTheDirtyOutputsOncePerPass)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(3);
    CCountingListener first(side.factories.GetFactory(0).GetValueChangedEvent());
    CCountingListener second(side.factories.GetFactory(1).GetValueChangedEvent());
    CCountingListener third(side.factories.GetFactory(2).GetValueChangedEvent());

    // Built changed: the first pass tells every listener.
    ASSERT_TRUE(side.Publish());
    EXPECT_EQ(1, first.Count());
    EXPECT_EQ(1, second.Count());
    EXPECT_EQ(1, third.Count());

    side.values.Set(1, 11);
    side.dirty.GetItem(1).SetDirty();
    ASSERT_TRUE(side.Publish());
    ASSERT_TRUE(side.Publish());
    EXPECT_EQ(1, first.Count());
    EXPECT_EQ(2, second.Count());
    EXPECT_EQ(1, third.Count());
    EXPECT_FALSE(side.factories.GetFactory(1).IsChanged());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, Publication_AllocatesNothing)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(2);
    CCountingListener listener(side.factories.GetFactory(0).GetValueChangedEvent());
    side.values.Set(0, 4);
    side.dirty.GetItem(0).SetDirty();

    int allocations = -1;
    {
        CAllocationCounter counter;
        side.Publish();
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(1, listener.Count());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, Publication_RetriesANotificationThatWouldWait)
{
    typedef TypeParam Kind;
    TOutputSide<Kind> side(1);
    auto& factory = side.factories.GetFactory(0);
    CEventBlocker blocker(factory.GetValueChangedEvent());

    EXPECT_FALSE(side.factories.NotifyChangedValues());
    EXPECT_TRUE(factory.IsNotificationPending());
    EXPECT_FALSE(factory.IsChanged());

    blocker.Release();
    CCountingListener listener(factory.GetValueChangedEvent());
    EXPECT_TRUE(side.factories.NotifyChangedValues());
    EXPECT_EQ(1, listener.Count());
    EXPECT_FALSE(factory.IsNotificationPending());
}

TEST(TMTCaptureObjectFactory, Text_EqualSetValueKeepsTheBufferButStillNotifies)
{
    TOutputSide<SStringFactoryKind> side(1);
    auto& factory = side.factories.GetFactory(0);
    factory.SetValue("abc");
    CCountingListener changed(factory.GetValueChangedEvent());
    factory.ClearChanged();

    factory.SetValue("abc");
    EXPECT_EQ(1, changed.Count());
    EXPECT_TRUE(factory.IsChanged());

    // A null text is held as null and copied as null.
    factory.SetValue(nullptr);
    EXPECT_EQ(nullptr, factory.CreateValue());
}

TEST(TMTCaptureObjectFactory, Capture_BeginsOnceAndEndsOnlyWhenCaptured)
{
    TMTCaptureObjectFactory<const char*, Zolva::DataModel::Objects::IConstStringInfo,
                            Zolva::DataModel::Objects::CStringInfo>
        factory;
    CCountingListener begun(factory.GetBeginCaptureEvent());
    CCountingListener ended(factory.GetEndCaptureEvent());

    factory.EndCapture();
    EXPECT_EQ(0, ended.Count());
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_EQ(1, begun.Count());
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    factory.EndCapture();
    EXPECT_EQ(1, ended.Count());
    EXPECT_FALSE(factory.IsCaptured());

    // Without a value lock, Lock and Unlock do nothing; a factory without a value copies nothing.
    factory.Lock();
    factory.Unlock();
    EXPECT_EQ(nullptr, factory.CreateValue());
}

TEST(TMTCaptureObjectFactory, Threads_ReadersCopyWhileTheAudioThreadPublishes)
{
    typedef SCurveFactoryKind Kind;
    TOutputSide<Kind> side(1);
    auto& factory = side.factories.GetFactory(0);
    std::atomic<int> notified(0);
    CFunctionCommand listener([&] { ++notified; });
    factory.GetValueChangedEvent().AddListener(&listener);
    std::atomic<bool> done(false);

    // The audio thread rewrites its own output object under the output lock and publishes it; on a loaded
    // machine the reader can hold the lock through many attempts, so it goes on until one publication got through.
    std::thread audio([&] {
        for (int n = 1; n <= 2000 || (notified.load() == 0 && n < 100000000); ++n)
        {
            if (side.lock.TryLock())
            {
                side.values.Set(0, n);
                side.dirty.GetItem(0).SetDirty();
                side.factories.PublishDirtyValues(side.values, side.dirty);
                side.lock.Unlock();
                side.factories.NotifyChangedValues();
            }
        }
        done.store(true);
    });
    std::thread reader([&] {
        int last = 0;
        while (!done.load())
        {
            const int n = Kind::ReadCopy(factory.CreateValue());
            EXPECT_GE(n, last);
            last = n;
            std::this_thread::yield();
        }
    });
    audio.join();
    reader.join();
    factory.GetValueChangedEvent().RemoveListener(&listener);
    EXPECT_GT(notified.load(), 0);
}

} // namespace
