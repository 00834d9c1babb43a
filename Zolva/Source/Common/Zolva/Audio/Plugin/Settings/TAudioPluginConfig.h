#pragma once

#include "Zolva/Audio/Plugin/IStaticSettings.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CCriticalSection.h"

#include <utility>

namespace Zolva {
namespace Audio {
namespace Plugin {

// A plug-in configuration: a paths object (Paths: CAudioPluginDllFilePaths for a bundle, CAudioPluginDummyFilePaths
// for a plug-in run from the development tree) and the global settings over it. The settings go before the
// paths when it is destroyed. Initialize may be called from several threads; it runs once.
template <class Paths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
    // The paths are built with the arguments (none for the development-tree paths, which are filled later).
    template <class... A>
    explicit TAudioPluginConfig(A&&... pathArguments)
        : m_Loaded(false), m_Paths(std::forward<A>(pathArguments)...), m_DefaultSettings(m_Paths)
    {
    }

    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

    void Initialize(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        Core::CAutoLock lock(m_Lock);
        if (m_Loaded)
            return;
        m_DefaultSettings.SetParamsInfo(inputs, outputs);
        m_DefaultSettings.Load();
        m_Loaded = true;
    }

    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_DefaultSettings; }
    const IAudioPluginDataPath& GetFilePaths() override { return m_Paths; }

    bool IsLoaded() const
    {
        Core::CAutoLock lock(m_Lock);
        return m_Loaded;
    }
    // The paths object itself, for filling it before the configuration is shared.
    Paths& GetPaths() { return m_Paths; }

private:
    bool m_Loaded;
    Paths m_Paths;
    CAudioPluginDefaultSettings m_DefaultSettings;
    mutable System::CCriticalSection m_Lock;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
