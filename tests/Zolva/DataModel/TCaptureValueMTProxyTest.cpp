// What the value proxies (parameters and strings) do beyond the shared behaviour: comparisons of values, and
// writes that notify at once.

#include "Zolva/DataModel/TCaptureValueMTProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Support/AllocationCounter.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/MTProxyKinds.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Zolva::DataModel;
using ZolvaTest::CAllocationCounter;
using ZolvaTest::CEventLog;
using ZolvaTest::Threading::CHoldingInvoker;

namespace {

typedef ZolvaTest::TMTProxiesOf<ZolvaTest::SParamKind> ParamProxies;
typedef ZolvaTest::TMTProxiesOf<ZolvaTest::SStringKind> StringProxies;

class TCaptureValueMTProxyTest : public ::testing::Test
{
protected:
    // The tests act as the source's thread: a change made there posts an update to the proxy's
    // thread, where it waits until RunPosted.
    TCaptureValueMTProxyTest() { m_SourceThread.m_Current = true; }

    // Both invokers are fixture members, so they outlive the proxies, which are locals of the
    // tests and refer to them.
    CHoldingInvoker m_ProxyThread;
    CHoldingInvoker m_SourceThread;
};

} // namespace

TEST_F(TCaptureValueMTProxyTest, ParamSetValue_ShowsTheUnclampedValueUntilTheSourceValueComesBack)
{
    Objects::CCaptureParam source;
    source.GetParamInfo().SetMax(1.0);
    ParamProxies::Writable proxy(source, &m_ProxyThread, m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    proxy.SetValue(2.0);
    // The proxy shows the 2.0 as written, although the source has already clamped it to its
    // maximum of 1.0.
    EXPECT_EQ(2.0, proxy.GetValue());
    EXPECT_EQ(1.0, source.GetValue());
    EXPECT_EQ("changed ", log.Take());

    // The posted update brings back 1.0, which differs from the 2.0 shown, so the proxy notifies a
    // second time.
    m_ProxyThread.RunPosted();
    EXPECT_EQ(1.0, proxy.GetValue());
    EXPECT_EQ("changed ", log.Take());

    // A write the source takes as it is brings no second notification.
    proxy.SetValue(0.5);
    m_ProxyThread.RunPosted();
    EXPECT_EQ(0.5, proxy.GetValue());
    EXPECT_EQ("changed ", log.Take());
    // An equal write still reaches the source and notifies nothing.
    const int invokes = m_SourceThread.m_Invokes;
    proxy.SetValue(0.5);
    EXPECT_EQ(invokes + 1, m_SourceThread.m_Invokes);
    EXPECT_EQ("", log.Take());
}

TEST_F(TCaptureValueMTProxyTest, ParamChanges_BackToTheOldValueOrInvolvingNaN_AreNotPublished)
{
    ZolvaTest::CPercentParam source;
    source.SetValue(10.0);
    ParamProxies::ReadOnly proxy(source, &m_ProxyThread, m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    source.SetValue(20.0);
    source.SetValue(10.0);
    EXPECT_EQ(1, m_ProxyThread.PostedCount()); // the change back posts nothing
    // The step to 20 left one post behind, but by the time it runs the value is 10 again, equal to
    // what the proxy shows, so it publishes nothing.
    m_ProxyThread.RunPosted();
    EXPECT_EQ(10.0, proxy.GetValue());
    EXPECT_EQ("", log.Take());

    // A source that holds NaN: any comparison involving NaN counts as equal.
    ZolvaTest::CScriptedParam scripted;
    scripted.m_Value = 1.0;
    ParamProxies::ReadOnly nanProxy(scripted, &m_ProxyThread, m_SourceThread);
    CEventLog nanLog;
    nanLog.Watch(nanProxy.GetValueChangedEvent(), "changed");
    scripted.SetValue(std::numeric_limits<double>::quiet_NaN());
    // 1.0 against NaN compares as equal, so nothing is posted, and even an explicit update leaves
    // the proxy at 1.0.
    EXPECT_EQ(0, m_ProxyThread.PostedCount());
    nanProxy.UpdateProxyValue();
    EXPECT_EQ(1.0, nanProxy.GetValue());
    EXPECT_EQ("", nanLog.Take());
}

TEST_F(TCaptureValueMTProxyTest, ParamChangeOnAnotherThread_AllocatesNothingAndPostsNothing)
{
    ZolvaTest::CPercentParam source;
    ParamProxies::ReadOnly proxy(source, &m_ProxyThread, m_SourceThread);
    // From here the calling thread is no longer the source's, so the change below counts as coming
    // from a foreign thread.
    m_SourceThread.m_Current = false;
    int allocations = -1;
    {
        CAllocationCounter counter;
        source.SetValue(42.0);
        // Read before the checks run, so that allocations made by the test framework stay out of
        // the count.
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0, m_ProxyThread.PostedCount());
    // Since nothing was posted, this explicit update is what brings the 42 to the proxy.
    proxy.UpdateProxyValue();
    EXPECT_EQ(42.0, proxy.GetValue());
}

TEST_F(TCaptureValueMTProxyTest, StringChanges_ToEqualTextAreNotPublished_NullReadsAsEmpty)
{
    ZolvaTest::CScriptedString source;
    source.m_pText = nullptr;
    StringProxies::Writable proxy(source, &m_ProxyThread, m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");
    ASSERT_NE(nullptr, proxy.GetValue());
    EXPECT_STREQ("", proxy.GetValue());

    // Equal characters in another buffer, then the empty text as null: nothing to publish.
    const std::string empty;
    source.SetValue(empty.c_str());
    source.SetValue(nullptr);
    // Null and the empty text compare as equal, so neither write counts as a change from the
    // initial null.
    EXPECT_EQ(0, m_ProxyThread.PostedCount());

    const std::string text = "abc";
    source.SetValue(text.c_str());
    m_ProxyThread.RunPosted();
    EXPECT_STREQ("abc", proxy.GetValue());
    EXPECT_NE(text.c_str(), proxy.GetValue()); // a copy of its own
    EXPECT_EQ("changed ", log.Take());

    // A write of the proxy's own text, and of null (the empty text).
    proxy.SetValue(proxy.GetValue());
    // The argument pointed into the proxy's own buffer, so the write has to cope with source and
    // destination being the same text. Equal text notifies nothing.
    EXPECT_EQ("", log.Take());
    proxy.SetValue(nullptr);
    EXPECT_STREQ("", proxy.GetValue());
    // The null goes on to the source as it is; the proxy turns it into "" just for its own
    // readers.
    EXPECT_EQ(nullptr, source.m_pText);
    EXPECT_EQ("changed ", log.Take());
}

TEST_F(TCaptureValueMTProxyTest, StringSetValue_OnALiveString_NotifiesOnceAndNothingComesBack)
{
    Objects::CCaptureString source;
    source.SetValue("one");
    StringProxies::Writable proxy(source, &m_ProxyThread, m_SourceThread);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    proxy.SetValue("two");
    EXPECT_STREQ("two", source.GetValue());
    EXPECT_STREQ("two", proxy.GetValue());
    // The live string takes the text unchanged, so the source's echo equals what the proxy already
    // holds and no update is posted. A clamped parameter differs here, as its value comes back
    // changed.
    EXPECT_EQ(0, m_ProxyThread.PostedCount());
    EXPECT_EQ("changed ", log.Take());
}
