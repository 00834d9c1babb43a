#pragma once

#include "ZolvaExt/RTASPlugin/Support/AdapterHost.h"
#include "ZolvaExt/RTASPlugin/Support/TestProduct.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZolvaTest {

// A test's product setup and adapter host. The host attaches the bundle when first used, so that a test may change
// TestProductSetup() before; it goes before the setup is restored.
class CAdapterHostTest : public ::testing::Test
{
protected:
    CAdapterHost& Host()
    {
        if (!m_Host)
            m_Host.reset(new CAdapterHost);
        return *m_Host;
    }
    RTASHost::CInstance& AddInstance(const SHostSetup& setup = SHostSetup()) { return Host().AddInstance(setup); }

    CTestProductScope m_Scope;
    std::unique_ptr<CAdapterHost> m_Host;
};

} // namespace ZolvaTest
