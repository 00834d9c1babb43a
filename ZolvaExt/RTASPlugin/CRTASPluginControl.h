#pragma once

#include "RTAS/CPluginControl.h"

namespace ZolvaExt {
namespace RTASPlugin {

class CRTASParamAdapter;

// The host control of one parameter: steps, kind, names and value texts from the parameter's descriptor, host
// values through its adapter. The library owns it once added; the adapter belongs to the effect process, which
// outlives the control's use (the control's destructor does not touch it). Output controls show "OUT:" before
// the name when the host's name field has room.
class CRTASPluginControl : public CPluginControl
{
public:
    CRTASPluginControl(CRTASParamAdapter& adapter, bool isOutput);
    ~CRTASPluginControl() override;

    int32_t GetControlIdentifier() const override;
    int32_t GetReferenceHostValue() const override;
    void SetReferenceHostValue(int32_t value) override;
    // Boolean and trigger parameters: 2; integers and enumerations: the size of their range plus 1; others 1024.
    int32_t GetNumberOfSteps() const override;
    // The host value of the parsed text; text that does not parse keeps the control's current host value.
    int32_t TextToHostValue(const char* text) const override;
    int32_t AcceptsTypedKey() const override;
    void GetNameText(char* buffer, int32_t maxLength) const override;
    int32_t GetLibraryQueryA() const override;
    int32_t GetLibraryQueryB() const override;
    // 0 (stepped) for booleans, integers and triggers, 1 (continuous) otherwise.
    int32_t GetControlKind() const override;
    // The descriptor's text of the value, with " <unit>" when it has a unit, shortened to fit.
    void GetValueText(char* buffer, int32_t maxLength, int32_t value) const override;
    int32_t GetLibraryQueryC() const override;

    // The reference value, and the library's current value with it.
    void SetReferenceValue(double value);
    double GetReferenceValue() const { return m_ReferenceValue; }
    bool IsOutput() const { return m_IsOutput; }

private:
    CRTASParamAdapter* m_pAdapter;
    bool m_IsOutput;
    double m_ReferenceValue;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
