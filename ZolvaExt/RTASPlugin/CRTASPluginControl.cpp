/*
 * Answers the library's questions about one parameter by reading its descriptor and converting
 * values through its adapter. Two scales meet here: the reference value is kept in the parameter's
 * own units, while the library's current value is a 32-bit host value. Texts for names and values
 * are built in full first and then go through one shared step that shortens them to the host's
 * field.
 */
#include "ZolvaExt/RTASPlugin/CRTASPluginControl.h"

#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include "Zolva/Core/CoreUtilities/AbbreviateText.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

// Used for types whose range does not give a countable number of steps.
const int32_t kRealSteps = 1024;
// Names get the output prefix only when the host's field holds more than this.
const int32_t kOutputPrefixMinimumLength = 12;

// Shortens the text to the host's length and copies it into the host's buffer.
void CopyShortened(const Zolva::Core::CCharString& text, char* buffer, int32_t maxLength)
{
    // Without room the buffer stays untouched, not even a terminator is written.
    if (maxLength <= 0)
        return;
    const Zolva::Core::CCharString shortened = Zolva::CoreUtilities::AbbreviateText(text, maxLength, false);
    CPluginControl::CopyText(shortened.GetString(), buffer, maxLength);
}

} // namespace

CRTASPluginControl::CRTASPluginControl(CRTASParamAdapter& adapter, bool isOutput)
    : m_pAdapter(&adapter), m_IsOutput(isOutput), m_ReferenceValue(adapter.GetInfo().GetDefaultValue())
{
    // The adapter must have its descriptor before this constructor runs, since both the reference
    // value and the first current value come from the descriptor's default.
    SetCurrentValue(adapter.ToHostValue(m_ReferenceValue));
}

CRTASPluginControl::~CRTASPluginControl() {}

int32_t CRTASPluginControl::GetControlIdentifier() const
{
    return m_pAdapter->GetControlIndex();
}

int32_t CRTASPluginControl::GetReferenceHostValue() const
{
    return m_pAdapter->ToHostValue(m_ReferenceValue);
}

void CRTASPluginControl::SetReferenceHostValue(int32_t value)
{
    // Changes only the reference, not the library's current value; SetReferenceValue changes both.
    m_ReferenceValue = m_pAdapter->FromHostValue(value);
}

int32_t CRTASPluginControl::GetNumberOfSteps() const
{
    const Zolva::DataModel::Objects::IConstParamInfo& info = m_pAdapter->GetInfo();
    switch (info.GetType())
    {
    case Zolva::DataModel::Objects::ParamTypeBoolean:
    case Zolva::DataModel::Objects::ParamTypeTrigger:
        return 2;
    case Zolva::DataModel::Objects::ParamTypeInteger:
        // Both ends count: a range from -12 to 12 gives 24 + 1 = 25 steps. The absolute value
        // keeps the count positive when minimum and maximum are swapped.
        return static_cast<int32_t>(std::fabs(info.GetMax() - info.GetMin())) + 1;
    default:
        return kRealSteps;
    }
}

int32_t CRTASPluginControl::TextToHostValue(const char* text) const
{
    const Zolva::DataModel::Objects::IParamValueToText* converter = m_pAdapter->GetInfo().GetValueToText();
    double value = 0.0;
    if (converter && text && converter->TextToValue(text, value))
        return m_pAdapter->ToHostValue(value);
    return GetCurrentValue();
}

int32_t CRTASPluginControl::AcceptsTypedKey() const
{
    return 1;
}

void CRTASPluginControl::GetNameText(char* buffer, int32_t maxLength) const
{
    // A field of 12 shows the bare name, one of 13 gets the prefix. The prefix is added before
    // shortening, so its four characters use up part of the field.
    Zolva::Core::CCharString name(m_IsOutput && maxLength > kOutputPrefixMinimumLength ? "OUT:" : "");
    name.Append(m_pAdapter->GetInfo().GetName());
    CopyShortened(name, buffer, maxLength);
}

int32_t CRTASPluginControl::GetLibraryQueryA() const
{
    return 0;
}

int32_t CRTASPluginControl::GetLibraryQueryB() const
{
    return 0;
}

int32_t CRTASPluginControl::GetControlKind() const
{
    // Types not listed count as continuous, in line with the fixed step count they get in
    // GetNumberOfSteps.
    switch (m_pAdapter->GetInfo().GetType())
    {
    case Zolva::DataModel::Objects::ParamTypeBoolean:
    case Zolva::DataModel::Objects::ParamTypeInteger:
    case Zolva::DataModel::Objects::ParamTypeTrigger:
        return 0;
    case Zolva::DataModel::Objects::ParamTypeReal:
    default:
        return 1;
    }
}

void CRTASPluginControl::GetValueText(char* buffer, int32_t maxLength, int32_t value) const
{
    const Zolva::DataModel::Objects::IConstParamInfo& info = m_pAdapter->GetInfo();
    const double real = m_pAdapter->FromHostValue(value);
    Zolva::Core::CCharString text;
    if (const Zolva::DataModel::Objects::IParamValueToText* converter = info.GetValueToText())
    {
        // Starts as null so that the deletion below is harmless if the converter sets nothing.
        char* converted = nullptr;
        converter->ValueToText(real, converted);
        // Takes over the array from the converter and frees it at the end of this block. The text
        // is used after that, so it must hold its own copy.
        std::unique_ptr<char[]> owned(converted);
        text.Assign(converted);
    }
    else
    {
        char number[32];
        // %g writes up to six significant digits, so 0.123456789 becomes 0.123457, well within the
        // 32 characters.
        std::snprintf(number, sizeof(number), "%g", real);
        text.Assign(number);
    }
    // The unit is added before shortening and so counts against the host's length: 440 with the
    // unit Hz is shortened as "440 Hz".
    const char* unit = info.GetUnit();
    if (unit && *unit)
    {
        text.Append(" ");
        text.Append(unit);
    }
    CopyShortened(text, buffer, maxLength);
}

int32_t CRTASPluginControl::GetLibraryQueryC() const
{
    return 1;
}

void CRTASPluginControl::SetReferenceValue(double value)
{
    m_ReferenceValue = value;
    SetCurrentValue(m_pAdapter->ToHostValue(value));
}

} // namespace RTASPlugin
} // namespace ZolvaExt
