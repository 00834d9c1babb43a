#pragma once

// An instance as a host adapter builds it: a configuration over development-tree paths in a temporary home, the
// internals over a CInstanceTestFilter, and host parameter lists (one capture parameter per input and output
// parameter, at its default) attached with AttachHost.

#include "InstanceBlockDriver.h"
#include "InstanceTestFilter.h"
#include "TemporaryHome.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ZolvaTest {

// Waits up to `seconds` for the condition; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, double seconds = 5.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// The development-tree paths of a test instance, with the model files taken from a folder of the test's when
// one is given ("<folder>/model.model", "shared.model", "global.model").
class CInstanceTestFilePaths : public Zolva::Audio::Plugin::CAudioPluginDummyFilePaths
{
public:
    void SetModelFolder(const std::string& folder)
    {
        m_PluginModelFile = (folder + "/model.model").c_str();
        m_SharedModelFile = (folder + "/shared.model").c_str();
        m_GlobalModelFile = (folder + "/global.model").c_str();
    }
};

class CInstance
{
public:
    typedef Zolva::Audio::Plugin::TAudioPluginConfig<CInstanceTestFilePaths> Config;

    // With a model folder, the instance's model files come from there.
    explicit CInstance(const SInstanceFilterOptions& options = SInstanceFilterOptions(),
                       const Zolva::Audio::Plugin::CAudioPluginInternalsSettings& settings =
                           Zolva::Audio::Plugin::CAudioPluginInternalsSettings(),
                       bool attach = true, Zolva::Core::ICommand* hostNotifier = nullptr,
                       const std::string& modelFolder = std::string())
        : m_Package("Maker", "Instance Test", "Edition")
    {
        m_Config.GetPaths().Init("InstanceTest", &m_Package);
        if (!modelFolder.empty())
            m_Config.GetPaths().SetModelFolder(modelFolder);
        Create(options, settings, attach, hostNotifier);
    }

    ~CInstance() { Destroy(); }

    void Create(const SInstanceFilterOptions& options, const Zolva::Audio::Plugin::CAudioPluginInternalsSettings& settings,
                bool attach, Zolva::Core::ICommand* hostNotifier)
    {
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        m_pFilter = new CInstanceTestFilter(options, &m_FilterDestroyed);
        params.filter = m_pFilter;
        params.packageInfo = &m_Package;
        params.settings = settings;
        m_pInternals.reset(new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config));
        FillHostParams(m_Inputs, m_pInternals->GetInputParamsInfo());
        FillHostParams(m_Outputs, m_pInternals->GetOutputParamsInfo());
        if (attach)
            m_pInternals->AttachHost(&m_Inputs, &m_Outputs, nullptr, hostNotifier);
    }

    void Destroy()
    {
        if (!m_pInternals)
            return;
        m_pInternals->Shutdown();
        m_pInternals.reset();
        m_pFilter = nullptr;
    }

    Zolva::Audio::Plugin::CAudioPluginInternalsBase& operator*() { return *m_pInternals; }
    Zolva::Audio::Plugin::CAudioPluginInternalsBase* operator->() { return m_pInternals.get(); }
    CInstanceTestFilter& Filter() { return *m_pFilter; }
    CHostParams& Inputs() { return m_Inputs; }
    CHostParams& Outputs() { return m_Outputs; }
    Config& GetConfig() { return m_Config; }
    const CTemporaryHome& Home() const { return m_Home; }
    std::string UserPresetsFolder() const { return m_Config.GetPaths().GetUserPresetsFolder(); }
    int FilterDestroyedCount() const { return m_FilterDestroyed.load(); }

private:
    CTemporaryHome m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    mutable Config m_Config;
    std::atomic<int> m_FilterDestroyed{0};
    CInstanceTestFilter* m_pFilter = nullptr;
    CHostParams m_Inputs;
    CHostParams m_Outputs;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginInternalsBase> m_pInternals;
};

} // namespace ZolvaTest
