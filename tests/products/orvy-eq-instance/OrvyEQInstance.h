#pragma once

// An edition's equaliser inside the instance internals as a host adapter builds it: a configuration over
// development-tree paths in a temporary home, the internals over the given filter (theirs from then on), and host
// parameter lists at their defaults attached with AttachHost. The internals go first (shut down as they are
// destroyed), then the lists and the rest.

#include "Zolva/Audio/Plugin/InstanceBlockDriver.h"
#include "Zolva/Audio/Plugin/TemporaryHome.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"

#include <memory>

namespace ZolvaTest {

class COrvyEQInstance
{
public:
    COrvyEQInstance(const char* edition, Zolva::Audio::DSP::IFilter* filter)
        : m_Package("Vantrel Audio", "Vantrel's Orvy EQ 5", edition)
    {
        m_Config.GetPaths().Init("OrvyEQInstanceTest", &m_Package);
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        params.filter = filter;
        params.packageInfo = &m_Package;
        m_pInternals.reset(new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config));
        FillHostParams(m_Inputs, m_pInternals->GetInputParamsInfo());
        FillHostParams(m_Outputs, m_pInternals->GetOutputParamsInfo());
        m_pInternals->AttachHost(&m_Inputs, &m_Outputs, nullptr, nullptr);
    }

    COrvyEQInstance(const COrvyEQInstance&) = delete;
    COrvyEQInstance& operator=(const COrvyEQInstance&) = delete;

    Zolva::Audio::Plugin::CAudioPluginInternalsBase& operator*() { return *m_pInternals; }
    Zolva::Audio::Plugin::CAudioPluginInternalsBase* operator->() { return m_pInternals.get(); }
    CHostParams& Inputs() { return m_Inputs; }

private:
    CTemporaryHome m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    Zolva::Audio::Plugin::TAudioPluginConfig<Zolva::Audio::Plugin::CAudioPluginDummyFilePaths> m_Config;
    CHostParams m_Inputs;
    CHostParams m_Outputs;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginInternalsBase> m_pInternals;
};

} // namespace ZolvaTest
