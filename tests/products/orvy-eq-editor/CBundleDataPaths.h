#pragma once

// The paths of a plug-in whose shipped files are a built bundle's data folder: the model files, skins, about box
// and factory presets there, as the bundle's own paths name them, and the user's files and settings under a
// given folder (a temporary home's documents and preferences).

#include "Zolva/Audio/Plugin/Paths/CAudioPluginFilePathsBase.h"

#include <string>

namespace ZolvaTest {

class CBundleDataPaths : public Zolva::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CBundleDataPaths(const std::string& data, const std::string& documents, const std::string& preferences)
    {
        const char* d = data.c_str();
        m_PluginModelFile = Join(d, "Model", "model.model");
        m_SharedModelFile = Join(d, "Model", "shared.model");
        m_GlobalModelFile = Join(d, "Model", "global.model");
        m_ManualFile = Join(d, "manual.pdf");
        m_AboutFile = Join(d, "About", "about.xml");
        SetFolder(m_LegalFolder, Join(d, "Legal").GetString());
        SetFolder(m_FactorySkinsFolder, Join(d, "Skins").GetString());
        m_DefaultSkinFile = m_FactorySkinsFolder;
        m_DefaultSkinFile.Append("default.xml");
        SetFolder(m_FactoryPresetsFolder, Join(d, "Presets").GetString());
        SetUserFolders(documents.c_str());
        m_GlobalSettingsFile = Join(preferences.c_str(), "global.pref");
        SetFolder(m_PreferencesFolder, preferences.c_str());
    }
};

} // namespace ZolvaTest
