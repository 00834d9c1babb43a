#include "Zolva/DataModel/TCaptureObjectTimerProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/TimerProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zolva::DataModel;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// A proxy made before the source takes value 1 and ticked once; the source's gestures are logged as well.
template <class Kind>
class TCaptureObjectTimerProxyTest
    : public ZolvaTest::TTimerProxyFixture<Kind, TCaptureObjectTimerProxy<typename Kind::T, typename Kind::Info>>
{
protected:
    TCaptureObjectTimerProxyTest()
    {
        this->m_Proxy.reset(new typename TCaptureObjectTimerProxyTest::Proxy(this->m_Source, this->m_Timers));
        Kind::Set(this->m_Source, 1);
        this->m_Timers.Tick();
        this->WatchProxy();
        m_SourceLog.Watch(this->m_Source.GetBeginCaptureEvent(), "source-begin");
        m_SourceLog.Watch(this->m_Source.GetEndCaptureEvent(), "source-end");
    }

    CEventLog m_SourceLog;
};

TYPED_TEST_SUITE(TCaptureObjectTimerProxyTest, ZolvaTest::TimerProxyKindTypes);

// A curve that takes no write: it only says it changed.
class CRefusingCurve : public Objects::CCaptureCurve
{
public:
    void SetValue(const Zolva::Math::IFunction&) override { m_ValueChangedEvent.Notify(); }
};

} // namespace

TYPED_TEST(TCaptureObjectTimerProxyTest, Lifetime_ReachesTheSameSourceThroughBothFaces)
{
    typename TypeParam::Source source;
    CRecordingTimerProvider timers;
    {
        typename TestFixture::Proxy proxy(source, timers);
        EXPECT_EQ(std::vector<std::string>{"add 50"}, timers.TakeLog());
        EXPECT_EQ(&source.GetInfo(), &proxy.GetInfo());
    }
    EXPECT_EQ(0u, timers.Count());
    EXPECT_FALSE(HasListeners(source.GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(source.GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(source.GetEndCaptureEvent()));
}

TYPED_TEST(TCaptureObjectTimerProxyTest, SetValue_WritesTheSourceAndNotifiesEveryTime)
{
    TypeParam::Set(*this->m_Proxy, 2);
    EXPECT_EQ(2, TypeParam::Read(this->m_Source.GetValue()));
    EXPECT_EQ(2, TypeParam::Read(this->m_Proxy->GetValue()));
    EXPECT_EQ("changed ", this->m_Log.Take());
    // An equal value notifies too.
    TypeParam::Set(*this->m_Proxy, 2);
    EXPECT_EQ("changed ", this->m_Log.Take());
    // The echo of the writes is dropped: the tick has nothing left to publish.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, SetValue_DiscardsAPendingChangeAndAcceptsItsOwnCopy)
{
    TypeParam::Set(this->m_Source, 5);
    TypeParam::Set(*this->m_Proxy, 3);
    EXPECT_EQ("changed ", this->m_Log.Take());
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());

    // The proxy's own copy written back through the proxy.
    this->m_Proxy->SetValue(this->m_Proxy->GetValue());
    EXPECT_EQ(3, TypeParam::Read(this->m_Proxy->GetValue()));
    EXPECT_EQ(3, TypeParam::Read(this->m_Source.GetValue()));
}

TYPED_TEST(TCaptureObjectTimerProxyTest, Capture_PublishedAtOnceAndForwarded)
{
    this->m_Proxy->BeginCapture();
    EXPECT_TRUE(this->m_Proxy->IsCaptured());
    EXPECT_TRUE(this->m_Source.IsCaptured());
    EXPECT_EQ("begin ", this->m_Log.Take());
    EXPECT_EQ("source-begin ", this->m_SourceLog.Take());
    // A second begin reaches the source (which ignores it) and notifies nothing.
    this->m_Proxy->BeginCapture();
    EXPECT_EQ("", this->m_Log.Take());
    // The source's own notification leaves nothing for the tick.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());

    this->m_Proxy->EndCapture();
    EXPECT_FALSE(this->m_Proxy->IsCaptured());
    EXPECT_FALSE(this->m_Source.IsCaptured());
    EXPECT_EQ("end ", this->m_Log.Take());
    EXPECT_EQ("source-end ", this->m_SourceLog.Take());
    this->m_Proxy->EndCapture();
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
}

TEST(TCaptureObjectTimerProxy, SetValue_ShowsWhatTheSourceTookNotWhatWasWritten)
{
    CRecordingTimerProvider timers;
    {
        CRefusingCurve source;
        TCaptureObjectTimerProxy<const Zolva::Math::IFunction&, Objects::IConstCurveInfo> proxy(source, timers);
        proxy.SetValue(ZolvaTest::CLinearFunction(5.0));
        // The source kept y = x.
        EXPECT_EQ(3.0, proxy.GetValue().GetValue(3.0));
    }
    {
        // A live string stores a null text as "".
        Objects::CCaptureString source;
        TCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo> proxy(source, timers);
        proxy.SetValue("abc");
        proxy.SetValue(nullptr);
        ASSERT_NE(nullptr, proxy.GetValue());
        EXPECT_STREQ("", proxy.GetValue());
    }
}
