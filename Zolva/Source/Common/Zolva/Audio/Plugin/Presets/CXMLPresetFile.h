#pragma once

#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/Core/System/CFilePath.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// A preset file found by a presets folder scan: its path, its name (the file name without its extension) and its
// position in the instance's combined presets list. A value kept in the presets manager's collections; copies take
// the same fields. Applying it records it as the current preset and loads the file.
class CXMLPresetFile : public virtual IPreset
{
public:
    CXMLPresetFile();
    CXMLPresetFile(const CXMLPresetFile& other);
    CXMLPresetFile& operator=(const CXMLPresetFile& other);
    ~CXMLPresetFile() override;

    void SetPresetsManager(CAudioPluginInternalsBase* manager) { m_pManager = manager; }
    // Index and path; the name is the path's last component without its extension.
    void Init(int index, const char* path);

    const char* GetName() const override { return m_Name.GetString(); }
    void Apply() override;

    const char* GetPath() const { return m_Path.GetString(); }
    int GetIndex() const { return m_Index; }

private:
    System::CFilePath m_Path;
    Core::CCharString m_Name;
    int m_Index;
    CAudioPluginInternalsBase* m_pManager;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
