/*
 * Describes one kind of effect as plain data plus a creation callback. The Define, Add and Set
 * methods store what they are given without validating it and log the call; CProcessGroup later
 * reads the values back for the host and runs the callback to make instances.
 */
#include "RTAS/CEffectType.h"

#include "FourCharText.h"
#include "RTAS/RTASCallRecord.h"

#include <algorithm>

CEffectType::CEffectType(OSType typeCode, OSType plugInID, int32_t category)
    : m_TypeCode(typeCode), m_PlugInID(plugInID), m_Category(category)
{
    RTASCallRecord().Append("CEffectType::CEffectType(%s, %s, %d)", SFourCharText(typeCode).c_str(),
                            SFourCharText(plugInID).c_str(), int(category));
}

CEffectType::~CEffectType() = default;

void CEffectType::DefineTypeNames(const char* names)
{
    // A null pointer becomes an empty string, since assigning null to a std::string is undefined;
    // the log below prints the stored copy for the same reason.
    m_Names = names ? names : "";
    RTASCallRecord().Append("CEffectType::DefineTypeNames(%s)", m_Names.c_str());
}

void CEffectType::DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat, int32_t thirdValue)
{
    m_InputStemFormat = inputStemFormat;
    m_OutputStemFormat = outputStemFormat;
    m_ThirdStemValue = thirdValue;
    RTASCallRecord().Append("CEffectType::DefineStemFormats(%d, %d, %d)", int(inputStemFormat),
                            int(outputStemFormat), int(thirdValue));
}

void CEffectType::AddGestalt(int32_t gestalt)
{
    // Duplicates are kept, in the order added.
    m_Gestalts.push_back(gestalt);
    RTASCallRecord().Append("CEffectType::AddGestalt(%d)", int(gestalt));
}

void CEffectType::DefineIntegerValue(int32_t value)
{
    m_IntegerValue = value;
    RTASCallRecord().Append("CEffectType::DefineIntegerValue(%d)", int(value));
}

// Null is accepted here; CProcessGroup::HostCreateEffectProcess checks for it before calling.
void CEffectType::SetCreateEffectProcess(CreateEffectProcessProc callback)
{
    m_Create = callback;
    RTASCallRecord().Append("CEffectType::SetCreateEffectProcess(%s)", callback ? "callback" : "null");
}

bool CEffectType::HasGestalt(int32_t gestalt) const
{
    return std::find(m_Gestalts.begin(), m_Gestalts.end(), gestalt) != m_Gestalts.end();
}
