#pragma once

// The fixture of the typed tests of the multi-thread proxies: a source of the kind holding value number Initial
// and two invokers that run on the test thread, the source's (which runs commands inline, as the current thread)
// and the proxy's (which keeps posted commands until the test runs them).

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/MTProxyKinds.h"

#include <gtest/gtest.h>

namespace ZolvaTest {

template <class Kind, int Initial>
class TMTProxyFixture : public ::testing::Test
{
protected:
    typedef typename TMTProxiesOf<Kind>::ReadOnly ReadOnly;
    typedef typename TMTProxiesOf<Kind>::Writable Writable;

    TMTProxyFixture()
    {
        m_SourceThread.m_Current = true;
        Kind::Set(m_Source, Initial);
    }

    typename Kind::Source m_Source;
    Threading::CHoldingInvoker m_ProxyThread;
    Threading::CHoldingInvoker m_SourceThread;
};

} // namespace ZolvaTest
