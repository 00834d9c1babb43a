#pragma once

#include "RTAS/RTASTypes.h"

#include <string>
#include <vector>

class CEffectProcess;

// Creation callback of an effect type: a new instance, owned by the library from then on.
typedef CEffectProcess* (*CreateEffectProcessProc)();

// One plug-in variant offered to the host: its code, the plug-in it belongs to, the host category, names, stem
// formats, gestalts, the integer answered to query 32 and the creation callback. Built by the group's effect-type
// creation hook and owned by the group once added. Main thread only.
class CEffectType
{
public:
    CEffectType(OSType typeCode, OSType plugInID, int32_t category);
    virtual ~CEffectType();

    CEffectType(const CEffectType&) = delete;
    CEffectType& operator=(const CEffectType&) = delete;

    // Newline-separated names, longest first.
    void DefineTypeNames(const char* names);
    void DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat, int32_t thirdValue);
    void AddGestalt(int32_t gestalt);
    // The value reported when the host asks query 32.
    void DefineIntegerValue(int32_t value);
    void SetCreateEffectProcess(CreateEffectProcessProc callback);

    OSType GetTypeCode() const { return m_TypeCode; }
    OSType GetPlugInID() const { return m_PlugInID; }
    int32_t GetCategory() const { return m_Category; }
    const std::string& GetNames() const { return m_Names; }
    int32_t GetInputStemFormat() const { return m_InputStemFormat; }
    int32_t GetOutputStemFormat() const { return m_OutputStemFormat; }
    int32_t GetThirdStemValue() const { return m_ThirdStemValue; }
    // Channel counts of the stem formats (-1 when a format names none).
    int32_t GetInputChannelCount() const { return StemFormatChannelCount(m_InputStemFormat); }
    int32_t GetOutputChannelCount() const { return StemFormatChannelCount(m_OutputStemFormat); }
    bool HasGestalt(int32_t gestalt) const;
    const std::vector<int32_t>& GetGestalts() const { return m_Gestalts; }
    int32_t GetIntegerValue() const { return m_IntegerValue; }
    CreateEffectProcessProc GetCreateEffectProcess() const { return m_Create; }

private:
    OSType m_TypeCode;
    OSType m_PlugInID;
    int32_t m_Category;
    std::string m_Names;
    int32_t m_InputStemFormat = -100;
    int32_t m_OutputStemFormat = -100;
    int32_t m_ThirdStemValue = 0;
    std::vector<int32_t> m_Gestalts;
    int32_t m_IntegerValue = 0;
    CreateEffectProcessProc m_Create = nullptr;
};
