#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The converter of parameter values to text by a text template and a number format. The template's keys, in
// braces, are replaced by text ("{value}": the formatted value); "{{" writes one "{"; keys this converter does
// not know and unmatched braces are copied as they are. The number is printed with the number format, in the
// classic locale; optional steps round it to significant digits, scale it by a unit prefix ("k", "M", "m", the
// micro sign 0xB5...), drop trailing zeros and put a space between number and prefix. Text is parsed back as a
// real number (TextToParamValue); template and format play no part there.
//
// The number format must hold exactly one conversion of a double: "%", flags of "-+ #0", a width of at most two
// digits, optionally "." and a precision of at most two digits, optionally "l", then one of "fFeEgGaA"; literal
// text and "%%" may surround it. A format that does not have this form is kept (GetNumberFormat returns it) but
// the number is printed with "%.2f".
//
// The setters notify the change event, synchronously, only when the setting changes; conversions never notify.
// Not synchronised: settings belong to the owner's thread.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // Significant digits start off (-1), dropping trailing zeros and the space after the value off.
    CParamValueToText(const char* numberFormat = "%.2f", bool useUnitPrefixes = false,
                      const char* textTemplate = "{value}");
    // Copies every setting; the copy's change event starts without listeners.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;
    ~CParamValueToText() override;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Null reads as "".
    void SetTextTemplate(const char* textTemplate);
    // Null reads as "" (which is not a valid format).
    void SetNumberFormat(const char* numberFormat);
    void SetUseUnitPrefixes(bool use);
    // Any value <= 0 switches the rounding off.
    void SetSignificantDigits(int digits);
    void SetDropTrailingZeros(bool drop);
    void SetAddSpaceAfterValue(bool add);

    const char* GetTextTemplate() const { return m_TextTemplate.GetString(); }
    const char* GetNumberFormat() const { return m_NumberFormat.GetString(); }
    bool GetUseUnitPrefixes() const { return m_UseUnitPrefixes; }
    int GetSignificantDigits() const { return m_SignificantDigits; }
    bool GetDropTrailingZeros() const { return m_DropTrailingZeros; }
    bool GetAddSpaceAfterValue() const { return m_AddSpaceAfterValue; }

    // Notified after a setting changed, for viewers that redraw when the format changes.
    Core::IEventProvider& GetEventProvider() const;

    // Appends the number as this converter's settings format it (at most 511 characters of printed number,
    // then the space and the prefix).
    void FormatNumber(double number, Core::CCharString& out) const;

    // True when the format has the form described above.
    static bool IsValidNumberFormat(const char* numberFormat);

protected:
    // Expands the template for the value into a new[] text.
    void ExpandTemplate(double value, char*& text) const;
    // Appends the replacement of one key (the braces included in `key`) and returns true, or returns false,
    // appending nothing, when the key is not one of this converter's.
    virtual bool AppendKeyValue(const Core::CCharString& key, double value, Core::CCharString& out) const;
    void NotifyChange();

private:
    // The conversion character of a valid format, 0 for an invalid one.
    static char FindConversion(const char* numberFormat);

    Core::CCharString m_TextTemplate;
    Core::CCharString m_NumberFormat;
    bool m_UseUnitPrefixes;
    mutable Core::CEventProvider m_EventProvider;
    int m_SignificantDigits;
    bool m_DropTrailingZeros;
    bool m_AddSpaceAfterValue;
    // The conversion character of the number format, 0 when the format is invalid.
    char m_Conversion;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
