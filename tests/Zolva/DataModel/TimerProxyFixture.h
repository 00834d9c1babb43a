#pragma once

// The fixture of the typed tests of the object timer proxies (read-only and writable): a source of the kind, a
// timer provider ticked by hand, the proxy of class P and a log of the proxy's events, over the four kinds.

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/TimerProxyKinds.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZolvaTest {

template <class Kind, class P>
class TTimerProxyFixture : public ::testing::Test
{
protected:
    typedef P Proxy;

    // Makes the fixture's proxy over the source and watches it.
    Proxy* MakeProxy()
    {
        m_Proxy.reset(new Proxy(m_Source, m_Timers));
        WatchProxy();
        return m_Proxy.get();
    }
    // The log records the proxy's three events as "begin", "changed" and "end".
    void WatchProxy()
    {
        m_Log.Watch(m_Proxy->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Proxy->GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Proxy->GetEndCaptureEvent(), "end");
    }

    typename Kind::Source m_Source;
    Threading::CRecordingTimerProvider m_Timers;
    std::unique_ptr<Proxy> m_Proxy;
    // Declared after the proxy, so it stops watching before the proxy goes.
    CEventLog m_Log;
};

typedef ::testing::Types<SCurveKind, SSurfaceKind, SStringKind, SPropertyKind> TimerProxyKindTypes;

} // namespace ZolvaTest
