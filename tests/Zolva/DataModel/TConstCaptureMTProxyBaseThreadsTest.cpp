// The multi-thread proxies between two real message loops: the source lives on one, the proxy on the other. Run
// under the ThreadSanitizer build (scripts/test-threads) as well.

#include "Zolva/DataModel/TConstCaptureMTProxyBase.h"

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/MTProxyKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>

using Zolva::System::CMessageLoop;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CFunctionCommand;
using ZolvaTest::Threading::CLatch;
using ZolvaTest::Threading::InvokeAndWait;

namespace {

// Waits until everything posted to the loop so far has run.
bool Drain(CMessageLoop& loop)
{
    CLatch done;
    loop.Post(new CFunctionCommand([&done] { done.CountUp(); }), true);
    return done.WaitFor(1);
}

template <class Kind>
class TConstCaptureMTProxyBaseThreadsTest : public ::testing::Test
{
protected:
    typedef typename ZolvaTest::TMTProxiesOf<Kind>::Writable Writable;

    TConstCaptureMTProxyBaseThreadsTest()
    {
        Kind::Set(m_Source, 3);
        m_SourceLoop.Start();
        m_ProxyLoop.Start();
    }
    ~TConstCaptureMTProxyBaseThreadsTest() override
    {
        m_ProxyLoop.Stop();
        m_SourceLoop.Stop();
    }

    // Creates the proxy on the proxy's thread, with a log of its events.
    void CreateProxy()
    {
        InvokeAndWait(m_ProxyLoop, [this] {
            m_pProxy.reset(new Writable(m_Source, &m_ProxyLoop, m_SourceLoop));
            m_pLog.reset(new CEventLog);
            m_pLog->Watch(m_pProxy->GetValueChangedEvent(), "changed");
            m_pLog->Watch(m_pProxy->GetBeginCaptureEvent(), "begin");
        });
    }
    void DestroyProxy()
    {
        m_pLog.reset();
        m_pProxy.reset();
    }
    int ReadProxy()
    {
        int value = -2;
        InvokeAndWait(m_ProxyLoop, [&] { value = Kind::Read(m_pProxy->GetValue()); });
        return value;
    }
    int ReadSource()
    {
        int value = -2;
        InvokeAndWait(m_SourceLoop, [&] { value = Kind::Read(m_Source.GetValue()); });
        return value;
    }
    std::string TakeLog()
    {
        std::string log;
        InvokeAndWait(m_ProxyLoop, [&] { log = m_pLog->Take(); });
        return log;
    }
    // Blocks the proxy's thread in a posted command until the returned promise is set; the command then runs the
    // function there.
    std::promise<void> BlockProxyThread(std::function<void()> then)
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        m_ProxyLoop.Post(new CFunctionCommand([released, then] {
                             released.wait();
                             then();
                         }),
                         true);
        return release;
    }

    typename Kind::Source m_Source;
    CMessageLoop m_SourceLoop;
    CMessageLoop m_ProxyLoop;
    std::unique_ptr<Writable> m_pProxy;
    std::unique_ptr<CEventLog> m_pLog;
};

typedef ::testing::Types<ZolvaTest::SParamKind, ZolvaTest::SStringKind, ZolvaTest::SCurveKind,
                         ZolvaTest::SSurfaceKind, ZolvaTest::SPropertyKind>
    Kinds;
TYPED_TEST_SUITE(TConstCaptureMTProxyBaseThreadsTest, Kinds);

} // namespace

TYPED_TEST(TConstCaptureMTProxyBaseThreadsTest, PushMode_ChangeReachesTheProxyThreadOneTurnLater)
{
    this->CreateProxy();
    int seenBeforeUpdate = -1;
    std::promise<void> release =
        this->BlockProxyThread([&] { seenBeforeUpdate = TypeParam::Read(this->m_pProxy->GetValue()); });
    InvokeAndWait(this->m_SourceLoop, [this] {
        TypeParam::Set(this->m_Source, 4);
        this->m_Source.BeginCapture();
    });
    release.set_value();
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    EXPECT_EQ(3, seenBeforeUpdate);
    EXPECT_EQ(4, this->ReadProxy());
    EXPECT_EQ("changed begin ", this->TakeLog());
    InvokeAndWait(this->m_ProxyLoop, [this] { this->DestroyProxy(); });
    EXPECT_FALSE(HasListeners(this->m_Source.GetValueChangedEvent()));
}

TYPED_TEST(TConstCaptureMTProxyBaseThreadsTest, Destruction_WithUpdatesQueuedAndTheSourceStillChanging)
{
    this->CreateProxy();
    // The proxy is destroyed on its thread while its updates wait behind it and the source keeps changing.
    std::promise<void> release = this->BlockProxyThread([this] { this->DestroyProxy(); });
    for (int n = 0; n < 20; ++n)
        InvokeAndWait(this->m_SourceLoop, [this, n] { TypeParam::Set(this->m_Source, n); });
    for (int n = 20; n < 60; ++n)
        this->m_SourceLoop.Post(new CFunctionCommand([this, n] { TypeParam::Set(this->m_Source, n); }), true);
    release.set_value();
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    ASSERT_TRUE(Drain(this->m_SourceLoop));
    EXPECT_EQ(59, this->ReadSource());
    EXPECT_FALSE(HasListeners(this->m_Source.GetValueChangedEvent()));
}

TYPED_TEST(TConstCaptureMTProxyBaseThreadsTest, WritesFromBothSides_EndWithTheSameValue)
{
    this->CreateProxy();
    for (int n = 0; n < 100; ++n)
    {
        this->m_SourceLoop.Post(new CFunctionCommand([this, n] { TypeParam::Set(this->m_Source, 2 * n); }), true);
        this->m_ProxyLoop.Post(new CFunctionCommand([this, n] {
                                   TypeParam::Set(*this->m_pProxy, 2 * n + 1);
                                   TypeParam::Read(this->m_pProxy->GetValue());
                               }),
                               true);
    }
    ASSERT_TRUE(Drain(this->m_SourceLoop));
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    // A proxy write still running when the proxy loop's drain was posted posts its read-back update behind that
    // drain, and the reads below are invoked (they go to the front of the queue): drain once more.
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    EXPECT_EQ(this->ReadSource(), this->ReadProxy());
    InvokeAndWait(this->m_ProxyLoop, [this] { this->DestroyProxy(); });
}

// A parameter at the top of its range clamps a larger write to the value it already holds, without a change of its
// own: the proxy still ends with the source's value.
TYPED_TEST(TConstCaptureMTProxyBaseThreadsTest, WriteTheSourceDoesNotTakeAsWritten_EndsWithTheSourceValue)
{
    this->CreateProxy();
    InvokeAndWait(this->m_SourceLoop, [this] { TypeParam::Set(this->m_Source, 100); });
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    InvokeAndWait(this->m_ProxyLoop, [this] { TypeParam::Set(*this->m_pProxy, 150); });
    ASSERT_TRUE(Drain(this->m_SourceLoop));
    ASSERT_TRUE(Drain(this->m_ProxyLoop));
    EXPECT_EQ(this->ReadSource(), this->ReadProxy());
    InvokeAndWait(this->m_ProxyLoop, [this] { this->DestroyProxy(); });
}

TYPED_TEST(TConstCaptureMTProxyBaseThreadsTest, StoppedSourceLoop_NoWaitForever)
{
    this->CreateProxy();
    this->m_SourceLoop.Stop();
    InvokeAndWait(this->m_ProxyLoop, [this] {
        TypeParam::Set(*this->m_pProxy, 9); // refused at once
        this->DestroyProxy();               // disconnects on this thread
    });
    EXPECT_EQ(3, TypeParam::Read(this->m_Source.GetValue()));
    EXPECT_FALSE(HasListeners(this->m_Source.GetValueChangedEvent()));
}
