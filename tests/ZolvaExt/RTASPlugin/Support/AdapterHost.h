#pragma once

// The adapter as a host drives it: the library linked into the test binary, opened through its entry points,
// and one instance of the first effect type, initialised with a host set-up.

#include "ZolvaExt/RTASPlugin/Support/TestProduct.h"

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZolvaTest {

class CAdapterHost
{
public:
    CAdapterHost() { EXPECT_TRUE(m_Bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher)); }
    ~CAdapterHost()
    {
        m_Instances.clear();
        m_Bundle.Unload();
    }

    // A new initialised instance of the first type.
    RTASHost::CInstance& AddInstance(const SHostSetup& setup = SHostSetup())
    {
        m_Instances.emplace_back(new RTASHost::CInstance(m_Bundle, 0));
        EXPECT_TRUE(m_Instances.back()->Initialize(setup));
        return *m_Instances.back();
    }
    static ZolvaExt::RTASPlugin::CRTASEffectProcess& Process(RTASHost::CInstance& instance)
    {
        return *dynamic_cast<ZolvaExt::RTASPlugin::CRTASEffectProcess*>(instance.GetProcess());
    }
    static CRTASTestFilter& Filter(RTASHost::CInstance& instance)
    {
        return *dynamic_cast<CRTASTestFilter*>(Process(instance).GetInternals().GetFilter());
    }
    RTASHost::CBundle& GetBundle() { return m_Bundle; }

private:
    RTASHost::CBundle m_Bundle;
    std::vector<std::unique_ptr<RTASHost::CInstance>> m_Instances;
};

// Planar buffers of a few channels, with the pointer arrays a block takes.
struct SBuffers
{
    SBuffers(int channels, int frames, float value = 0.0f)
        : data(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames), value))
    {
        for (auto& channel : data)
            pointers.push_back(channel.data());
    }
    float** Get() { return pointers.data(); }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

} // namespace ZolvaTest
