/*
 * Carries what is needed to load one preset later: Init records index and path and derives the
 * name, SetPresetsManager supplies the object that Apply hands the path to. Without a manager,
 * Apply does nothing.
 */
#include "Zolva/Audio/Plugin/Presets/CXMLPresetFile.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

CXMLPresetFile::CXMLPresetFile() : m_Index(-1), m_pManager(nullptr) {}

CXMLPresetFile::CXMLPresetFile(const CXMLPresetFile& other)
    : IPreset(), m_Path(other.m_Path), m_Name(other.m_Name), m_Index(other.m_Index), m_pManager(other.m_pManager)
{
}

CXMLPresetFile& CXMLPresetFile::operator=(const CXMLPresetFile& other)
{
    if (this != &other)
    {
        m_Path = other.m_Path;
        m_Name = other.m_Name;
        m_Index = other.m_Index;
        m_pManager = other.m_pManager;
    }
    return *this;
}

CXMLPresetFile::~CXMLPresetFile() {}

void CXMLPresetFile::Init(int index, const char* path)
{
    m_Index = index;
    m_Path = path ? path : "";
    // The returned array is owned here and freed on return; a null result gives an empty name.
    std::unique_ptr<char[]> name(m_Path.GetFileNameWithoutExtension());
    m_Name.Assign(name ? name.get() : "");
}

void CXMLPresetFile::Apply()
{
    if (!m_pManager)
        return;
    // The preset lives in a list that a rescan rebuilds: what the load needs is copied first.
    CAudioPluginInternalsBase* manager = m_pManager;
    const Core::CCharString path(m_Path.GetString());
    // A default-constructed preset has index -1: its path is still loaded, but the manager's
    // current index stays as it was.
    if (m_Index >= 0)
        manager->SetCurrentPresetIndex(m_Index);
    manager->LoadPresetFile(path.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
