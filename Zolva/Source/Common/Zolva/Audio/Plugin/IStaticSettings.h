#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// What every instance of a plug-in shares: its file paths and its global settings, read once. The instance
// internals see their configuration through this interface.
class IStaticSettings
{
public:
    // The first call hands the global settings the parameter descriptions and reads the settings file; later
    // calls do nothing (the first caller's descriptions stay).
    virtual void Initialize(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                            const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    // Owned by the configuration.
    virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
    virtual const IAudioPluginDataPath& GetFilePaths() = 0;
    virtual ~IStaticSettings() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
