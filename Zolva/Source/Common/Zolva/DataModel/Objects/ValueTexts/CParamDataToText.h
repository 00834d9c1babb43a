#pragma once

#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A CParamValueToText that also prints the data of a parameter descriptor, a copy of which it keeps. Template
// keys: "{value}", "{min}", "{max}" and "{default}" (numbers formatted with this converter's settings), "{unit}"
// (nothing for a null or empty unit), "{comment}", "{name}", and "{text_value}" (the value as the descriptor's
// own converter shows it); other keys are copied unchanged. Text is read back by the descriptor's converter,
// else by the descriptor's value type. Owned by the viewer that shows the parameter, which calls
// SetParamInfo whenever the parameter's descriptor changes. Not synchronised.
class CParamDataToText : public CParamValueToText
{
public:
    // The descriptor starts empty (real, zero range and default, "" texts).
    CParamDataToText(const char* numberFormat = "%.2f", bool useUnitPrefixes = false,
                     const char* textTemplate = "{value}");
    // Copies the formatting settings only; the copy's descriptor is the empty one and its change event starts
    // without listeners.
    CParamDataToText(const CParamDataToText& other);
    ~CParamDataToText() override;

    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Copies the descriptor (CParamInfo::CopyFrom), then notifies this converter's change event.
    void SetParamInfo(const IConstParamInfo& info);
    const CParamInfo& GetParamInfo() const { return m_ParamInfo; }

protected:
    bool AppendKeyValue(const Core::CCharString& key, double value, Core::CCharString& out) const override;

private:
    CParamInfo m_ParamInfo;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
