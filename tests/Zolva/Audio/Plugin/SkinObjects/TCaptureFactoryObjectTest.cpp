/*
 * Runs the same two tests for every kind in CaptureFactoryKinds, driving a capture factory through
 * the adapters that present it as a capture object. Each test wraps the fixture's factory in an
 * adapter and checks that a write on one side shows on the other. Reads use the const adapter
 * directly; writes and gestures pass from a timer proxy through the writable adapter to the
 * factory, and changes made at the factory come back to the proxy when the timer ticks.
 */
#include "Zolva/Audio/Plugin/SkinObjects/TCaptureFactoryObject.h"

#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/CaptureFactories/CaptureFactoryKinds.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TMTCaptureObjectFactory.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/TCaptureObjectTimerProxy.h"

#include <gtest/gtest.h>

using Zolva::Audio::Plugin::TCaptureFactoryObject;
using Zolva::Audio::Plugin::TConstCaptureFactoryObject;
using Zolva::Audio::Plugin::TMTCaptureObjectFactory;
using namespace ZolvaTest;

namespace {

template <class Kind>
class TCaptureFactoryObjectTest : public ::testing::Test
{
protected:
    typedef TMTCaptureObjectFactory<typename Kind::T, typename Kind::Info, typename Kind::InfoClass> Factory;
    typedef TCaptureFactoryObject<typename Kind::T, typename Kind::Info> Adapter;

    // No test writes 42, so reading it back can only mean that the descriptor's default was used.
    TCaptureFactoryObjectTest() { Kind::SetDefault(m_Factory.GetDescriptor(), 42); }

    Factory m_Factory;
};

TYPED_TEST_SUITE(TCaptureFactoryObjectTest, CaptureFactoryKinds);

TYPED_TEST(TCaptureFactoryObjectTest, ReadsCopiesOfTheFactoryAndTheDefaultWithoutValue)
{
    const TConstCaptureFactoryObject<typename TypeParam::T, typename TypeParam::Info> adapter(this->m_Factory);
    EXPECT_EQ(42, TypeParam::Read(adapter.GetValue())) << "no value yet: the descriptor's default";
    // Addresses are compared because the adapter must hand out the factory's own info, not an
    // equal copy.
    EXPECT_EQ(&this->m_Factory.GetInfo(), &adapter.GetInfo());
    const auto value = TypeParam::Make(7);
    this->m_Factory.SetValue(TypeParam::Get(*value));
    EXPECT_EQ(7, TypeParam::Read(adapter.GetValue()));
    // A copy of the adapter's own: it outlives the factory's next value.
    typename TypeParam::T read = adapter.GetValue();
    const auto next = TypeParam::Make(8);
    this->m_Factory.SetValue(TypeParam::Get(*next));
    EXPECT_EQ(7, TypeParam::Read(read));
    EXPECT_EQ(8, TypeParam::Read(adapter.GetValue()));
}

TYPED_TEST(TCaptureFactoryObjectTest, WritesAndGesturesReachTheFactoryThroughATimerProxy)
{
    typename TestFixture::Adapter adapter(this->m_Factory);
    Threading::CRecordingTimerProvider timers;
    Zolva::DataModel::TCaptureObjectTimerProxy<typename TypeParam::T, typename TypeParam::Info> proxy(adapter,
                                                                                                      timers);
    int changes = 0;
    CFunctionCommand counter([&changes] { ++changes; });
    proxy.GetValueChangedEvent().AddListener(&counter);

    const auto value = TypeParam::Make(5);
    proxy.SetValue(TypeParam::Get(*value));
    // Read at the factory, not the proxy, to show that the 5 went through the adapter.
    EXPECT_EQ(5, TypeParam::ReadCopy(this->m_Factory.CreateValue()));
    EXPECT_EQ(5, TypeParam::Read(proxy.GetValue()));

    proxy.BeginCapture();
    EXPECT_TRUE(this->m_Factory.IsCaptured());
    proxy.EndCapture();
    EXPECT_FALSE(this->m_Factory.IsCaptured());

    // A change made on the instance's side reaches the proxy at its tick.
    changes = 0;
    const auto other = TypeParam::Make(9);
    this->m_Factory.SetValue(TypeParam::Get(*other));
    // The write alone leaves the proxy silent; its event comes with the tick, and then once.
    EXPECT_EQ(0, changes);
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(9, TypeParam::Read(proxy.GetValue()));
    // The counter is declared after the proxy and so destroyed before it, which is why it must be
    // detached here.
    proxy.GetValueChangedEvent().RemoveListener(&counter);
}

} // namespace
