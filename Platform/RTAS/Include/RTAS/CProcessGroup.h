#pragma once

#include "RTAS/HostInterface.h"

#include <string>
#include <vector>

class CEffectType;
class CEffectProcess;

// The bundle's one process group: the maker, the plug-in's names and version, the effect types and the
// instances, which it owns. A plug-in derives its group from CEffectGroup or CEffectGroupMIDI, defines maker and
// names in its constructor and registers its types in CreateEffectTypes. Main thread only.
class CProcessGroup : public CProcessGroupInterface
{
public:
    CProcessGroup();
    ~CProcessGroup() override;

    CProcessGroup(const CProcessGroup&) = delete;
    CProcessGroup& operator=(const CProcessGroup&) = delete;

    void DefineManufacturerNamesAndID(const char* name, OSType code);
    // Newline-separated names, longest first, and the version number.
    void DefinePlugInNamesAndVersion(const char* names, int32_t version);
    // Takes ownership of the type.
    void AddEffectType(CEffectType* type);

    // Group initialisation hook: the entry point calls it right after the creation hook. The default registers
    // the effect types through CreateEffectTypes and answers 0.
    virtual int32_t Initialize();
    // Effect-type creation hook. The default registers none.
    virtual void CreateEffectTypes();
    // True for groups whose instances may set up MIDI.
    virtual bool IsMIDICapable() const;

    const std::string& GetManufacturerName() const { return m_ManufacturerName; }
    OSType GetManufacturerID() const { return m_ManufacturerID; }
    const std::string& GetPlugInNames() const { return m_PlugInNames; }
    int32_t GetVersion() const { return m_Version; }
    int32_t GetEffectTypeCount() const { return int32_t(m_Types.size()); }
    CEffectType* GetEffectType(int32_t index) const;
    int32_t GetInstanceCount() const { return int32_t(m_Processes.size()); }

    // Host side.
    int32_t HostGetManufacturer(char* name, int32_t maxLength, OSType* code) override;
    int32_t HostGetPlugInNames(char* names, int32_t maxLength, int32_t* version) override;
    int32_t HostGetEffectTypeCount() override;
    int32_t HostGetEffectTypeInfo(int32_t typeIndex, SEffectTypeInfo* info) override;
    int32_t HostQueryEffectType(int32_t typeIndex, int32_t selector, int32_t* answer) override;
    CEffectProcessInterface* HostCreateEffectProcess(int32_t typeIndex) override;
    int32_t HostDeleteEffectProcess(CEffectProcessInterface* process) override;

private:
    std::string m_ManufacturerName;
    OSType m_ManufacturerID = 0;
    std::string m_PlugInNames;
    int32_t m_Version = 0;
    std::vector<CEffectType*> m_Types;
    std::vector<CEffectProcess*> m_Processes;
};
