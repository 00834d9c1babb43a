/*
 * Holds a plug-in's identity, its effect types and the live instances made from them, and answers
 * the host's calls about all three. Initialize runs CreateEffectTypes, the step for registering
 * types through AddEffectType. The host then addresses a type by its index, reads its description
 * and creates instances from it. The group owns both types and instances: an instance ends through
 * HostDeleteEffectProcess or with the group.
 */
#include "RTAS/CProcessGroup.h"

#include "CopyOut.h"
#include "FourCharText.h"
#include "RTAS/CEffectProcess.h"
#include "RTAS/CEffectType.h"
#include "RTAS/CPluginControl.h"
#include "RTAS/RTASCallRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CProcessGroup::CProcessGroup() = default;

CProcessGroup::~CProcessGroup()
{
    // Instances first (newest first), then the types that made them.
    while (!m_Processes.empty())
    {
        // The pointer leaves the list before the delete, so the list never holds an instance whose
        // destructor is running. Types go last because BindToGroup gave each instance a pointer to
        // its type.
        CEffectProcess* process = m_Processes.back();
        m_Processes.pop_back();
        delete process;
    }
    for (CEffectType* type : m_Types)
        delete type;
}

void CProcessGroup::DefineManufacturerNamesAndID(const char* name, OSType code)
{
    m_ManufacturerName = name ? name : "";
    m_ManufacturerID = code;
    RTASCallRecord().Append("CProcessGroup::DefineManufacturerNamesAndID(%s, %s)", m_ManufacturerName.c_str(),
                            SFourCharText(code).c_str());
}

void CProcessGroup::DefinePlugInNamesAndVersion(const char* names, int32_t version)
{
    m_PlugInNames = names ? names : "";
    m_Version = version;
    RTASCallRecord().Append("CProcessGroup::DefinePlugInNamesAndVersion(%s, %d)", m_PlugInNames.c_str(),
                            int(version));
}

// Takes ownership: the destructor deletes every entry, so a type must be heap-allocated and added
// only once. Its place in the order of adding is the index the host uses.
void CProcessGroup::AddEffectType(CEffectType* type)
{
    if (!type)
    {
        std::fprintf(stderr, "RTAS stand-in: AddEffectType with no type\n");
        return;
    }
    m_Types.push_back(type);
    RTASCallRecord().Append("CProcessGroup::AddEffectType(%s)", SFourCharText(type->GetTypeCode()).c_str());
}

int32_t CProcessGroup::Initialize()
{
    RTASCallRecord().Append("CProcessGroup::Initialize()");
    CreateEffectTypes();
    return kRTASNoError;
}

// Registers no types itself, so a group that adds none reports a count of 0.
void CProcessGroup::CreateEffectTypes()
{
    RTASCallRecord().Append("CProcessGroup::CreateEffectTypes()");
}

// False here makes CEffectProcessMIDI::SetUpMIDI refuse with kRTASErrNoMIDI.
bool CProcessGroup::IsMIDICapable() const
{
    return false;
}

CEffectType* CProcessGroup::GetEffectType(int32_t index) const
{
    // Indexes come from the host, so they are range-checked: with two types, 0 and 1 are valid,
    // while -1 and 2 give null.
    return index >= 0 && index < GetEffectTypeCount() ? m_Types[size_t(index)] : nullptr;
}

int32_t CProcessGroup::HostGetManufacturer(char* name, int32_t maxLength, OSType* code)
{
    RTASCopyOut(m_ManufacturerName, name, maxLength);
    // The code is optional; a caller that wants only the name passes null.
    if (code)
        *code = m_ManufacturerID;
    return kRTASNoError;
}

int32_t CProcessGroup::HostGetPlugInNames(char* names, int32_t maxLength, int32_t* version)
{
    RTASCopyOut(m_PlugInNames, names, maxLength);
    if (version)
        *version = m_Version;
    return kRTASNoError;
}

int32_t CProcessGroup::HostGetEffectTypeCount()
{
    return GetEffectTypeCount();
}

int32_t CProcessGroup::HostGetEffectTypeInfo(int32_t typeIndex, SEffectTypeInfo* info)
{
    const CEffectType* type = GetEffectType(typeIndex);
    if (!type || !info)
        return kRTASErrBadArgument;
    // Clearing first leaves zeros in whatever is not filled below, such as unused gestalt slots.
    std::memset(info, 0, sizeof(*info));
    info->fTypeCode = type->GetTypeCode();
    info->fPlugInID = type->GetPlugInID();
    info->fCategory = type->GetCategory();
    RTASCopyOut(type->GetNames(), info->fNames, int32_t(sizeof(info->fNames)));
    info->fInputStemFormat = type->GetInputStemFormat();
    info->fOutputStemFormat = type->GetOutputStemFormat();
    info->fThirdStemValue = type->GetThirdStemValue();
    info->fInputChannels = type->GetInputChannelCount();
    info->fOutputChannels = type->GetOutputChannelCount();
    const std::vector<int32_t>& gestalts = type->GetGestalts();
    // The count is capped at the size of the fixed array, so extra gestalts are dropped from the
    // end. With room for 4 and 6 defined, the first 4 are copied and the count says 4.
    info->fGestaltCount = int32_t(std::min(gestalts.size(), sizeof(info->fGestalts) / sizeof(int32_t)));
    std::copy(gestalts.begin(), gestalts.begin() + info->fGestaltCount, info->fGestalts);
    info->fIntegerValue = type->GetIntegerValue();
    return kRTASNoError;
}

int32_t CProcessGroup::HostQueryEffectType(int32_t typeIndex, int32_t selector, int32_t* answer)
{
    const CEffectType* type = GetEffectType(typeIndex);
    if (!type || !answer)
        return kRTASErrBadArgument;
    // Only selector 32 is answered, with the same integer value that HostGetEffectTypeInfo
    // reports; on an error *answer is left untouched.
    if (selector != 32)
    {
        std::fprintf(stderr, "RTAS stand-in: effect type query %d is not implemented\n", int(selector));
        return kRTASErrUnimplemented;
    }
    *answer = type->GetIntegerValue();
    return kRTASNoError;
}

// Returns null if the index is bad, the type has no callback or the callback makes nothing. The
// group keeps ownership of the returned instance, so the host must release it through
// HostDeleteEffectProcess.
CEffectProcessInterface* CProcessGroup::HostCreateEffectProcess(int32_t typeIndex)
{
    CEffectType* type = GetEffectType(typeIndex);
    if (!type)
    {
        std::fprintf(stderr, "RTAS stand-in: no effect type %d (the group has %d)\n", int(typeIndex),
                     int(GetEffectTypeCount()));
        return nullptr;
    }
    if (!type->GetCreateEffectProcess())
    {
        std::fprintf(stderr, "RTAS stand-in: effect type %s has no creation callback\n",
                     SFourCharText(type->GetTypeCode()).c_str());
        return nullptr;
    }
    CEffectProcess* process = type->GetCreateEffectProcess()();
    if (!process)
    {
        std::fprintf(stderr, "RTAS stand-in: the creation callback of %s made no instance\n",
                     SFourCharText(type->GetTypeCode()).c_str());
        return nullptr;
    }
    // Binding comes before the instance is listed or returned, so the host never receives one that
    // lacks its group and type.
    process->BindToGroup(this, type);
    m_Processes.push_back(process);
    return process;
}

int32_t CProcessGroup::HostDeleteEffectProcess(CEffectProcessInterface* process)
{
    // Searches by address without dereferencing the host's pointer, so null or an unknown pointer
    // ends in kRTASErrBadArgument.
    const auto found = std::find_if(m_Processes.begin(), m_Processes.end(),
                                    [process](CEffectProcess* p) { return p == process; });
    if (found == m_Processes.end())
    {
        std::fprintf(stderr, "RTAS stand-in: deleting an instance the group does not hold\n");
        return kRTASErrBadArgument;
    }
    // The pointer is saved because erase invalidates the iterator. Removing the entry first also
    // keeps the group's destructor from deleting the instance a second time.
    CEffectProcess* owned = *found;
    m_Processes.erase(found);
    delete owned;
    return kRTASNoError;
}
