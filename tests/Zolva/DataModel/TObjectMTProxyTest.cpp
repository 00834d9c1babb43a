// What the object proxies (curves, surfaces, custom properties) do beyond the shared behaviour: one update for
// any number of changes, every applied change notified, and writes that notify only when the change comes back.

#include "Zolva/DataModel/TObjectMTProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/MTProxyFixture.h"

#include <gtest/gtest.h>

using ZolvaTest::CEventLog;

namespace {

// The source holds value 1.
template <class Kind>
class TObjectMTProxyTest : public ZolvaTest::TMTProxyFixture<Kind, 1>
{
};

typedef ::testing::Types<ZolvaTest::SCurveKind, ZolvaTest::SSurfaceKind, ZolvaTest::SPropertyKind> ObjectKinds;
TYPED_TEST_SUITE(TObjectMTProxyTest, ObjectKinds);

} // namespace

TYPED_TEST(TObjectMTProxyTest, ThreeChangesBeforeTheUpdate_OneNotificationWithTheThirdValue)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    TypeParam::Set(this->m_Source, 2);
    TypeParam::Set(this->m_Source, 3);
    TypeParam::Set(this->m_Source, 4);
    EXPECT_EQ(1, this->m_ProxyThread.PostedCount());
    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(4, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
    // The local copy is the proxy's own, not the source's object.
    EXPECT_NE(&this->m_Source.GetValue(), &proxy.GetValue());
}

TYPED_TEST(TObjectMTProxyTest, AnAppliedChange_NotifiesEvenWhenTheValueIsEqual)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");
    TypeParam::Set(this->m_Source, 1);
    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(1, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
}

TYPED_TEST(TObjectMTProxyTest, SetValue_NotifiesOnlyWhenTheSourceChangeIsApplied)
{
    typename TestFixture::Writable proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    TypeParam::Set(proxy, 5);
    EXPECT_EQ(5, TypeParam::Read(this->m_Source.GetValue()));
    EXPECT_EQ(5, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("", log.Take());
    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(5, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());

    // The proxy's own copy written back: cloned before the copy is replaced.
    proxy.SetValue(proxy.GetValue());
    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(5, TypeParam::Read(proxy.GetValue()));
}

TYPED_TEST(TObjectMTProxyTest, PullModeSetValue_NotifiesAtTheNextRead)
{
    typename TestFixture::Writable proxy(this->m_Source, nullptr, this->m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");
    TypeParam::Set(proxy, 6);
    EXPECT_EQ("", log.Take());
    EXPECT_EQ(6, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
}

TYPED_TEST(TObjectMTProxyTest, UpdatesDisabled_PostNothingMoreWhileACopyIsPending)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    proxy.EnableProxyValueUpdate(false);
    TypeParam::Set(this->m_Source, 2);
    this->m_ProxyThread.RunPosted();
    TypeParam::Set(this->m_Source, 3);
    EXPECT_EQ(0, this->m_ProxyThread.PostedCount());
    proxy.EnableProxyValueUpdate(true);
    proxy.UpdateProxyValue();
    EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
    // Once applied, the next change posts again.
    TypeParam::Set(this->m_Source, 4);
    EXPECT_EQ(1, this->m_ProxyThread.PostedCount());
}
