/*
 * Turns a parameter value into display text by expanding a template, and reads typed text back as
 * a real number. ValueToText walks the template in ExpandTemplate, which passes each braced key to
 * AppendKeyValue; the value key goes on to FormatNumber, where the number is rounded, scaled,
 * printed and trimmed in that order. The conversion character found by FindConversion is stored
 * beside the number format and decides whether that format may reach snprintf, so the two must
 * change together. Setters store first and notify afterwards.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"
#include "Zolva/DataModel/Objects/ValueTexts/RoundToSignificantDigits.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

const char* const kFallbackFormat = "%.2f";
// The largest double printed with "%.99f" takes 309 digits, a point, 99 decimals and perhaps a
// sign, so only long literal text in the format can overrun this.
const int kNumberBufferSize = 512;
// Width and precision of a number format have at most this many digits.
const int kMaxFormatDigits = 2;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips at most kMaxFormatDigits digits; false when there are more.
bool SkipDigits(const char*& p)
{
    int count = 0;
    while (IsDigit(*p))
    {
        if (++count > kMaxFormatDigits)
            return false;
        ++p;
    }
    return true;
}

bool IsOneOf(char c, const char* set)
{
    // strchr also finds the terminating zero of the set, so without the first test the end of a
    // format would count as a member and the parser would step past it.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The unit prefix of a number and the factor that scales the number for it; null when none applies.
const char* FindUnitPrefix(double number, float& factor)
{
    // Written as a negated comparison so that NaN is refused too. Zero and negative numbers leave
    // here because log10 needs a positive argument; they are shown without a prefix.
    if (!(number > 0) || !std::isfinite(number))
        return nullptr;
    // Both divisions truncate toward zero, so values below 1 take a prefix one step later than engineering
    // notation would.
    const int exponent = static_cast<int>(std::trunc(std::log10(number)));
    // 4500 has exponent 3 and group 1, hence "k"; 0.02 has exponent -1 and group 0, which falls to
    // the default case and gets no prefix.
    const int group = exponent / 3;
    const char* prefix = nullptr;
    switch (group)
    {
    case -3:
        prefix = "n";
        break;
    case -2:
        prefix = "\xB5";
        break;
    case -1:
        prefix = "m";
        break;
    case 1:
        prefix = "k";
        break;
    case 2:
        prefix = "M";
        break;
    case 3:
        prefix = "G";
        break;
    case 4:
        prefix = "T";
        break;
    default:
        return nullptr;
    }
    // Group 2 gives 1e-6 and group -1 gives 1000. The factor is written only when a prefix is
    // returned.
    factor = std::pow(10.0f, static_cast<float>(-3 * group));
    return prefix;
}

// Removes trailing "0" characters at or after index `keep`, then a "." or "," reached that way.
void DropTrailingZeros(char* text, int& length, int keep)
{
    // Without a decimal mark the zeros are whole digits: "100" must not become "1".
    if (length == 0 || (!std::strchr(text, '.') && !std::strchr(text, ',')))
        return;
    int position = length - 1;
    // With keep 1, "1.500" becomes "1.5", and "2.00" shrinks to "2." and then loses its point
    // below. With keep 4, "2.0000" stops at "2.00".
    while (position >= keep && text[position] == '0')
        --position;
    if (position >= 0 && (text[position] == '.' || text[position] == ','))
        --position;
    length = position + 1;
    text[length] = '\0';
}

} // namespace

CParamValueToText::CParamValueToText(const char* numberFormat, bool useUnitPrefixes, const char* textTemplate)
    : m_TextTemplate(textTemplate), m_NumberFormat(numberFormat), m_UseUnitPrefixes(useUnitPrefixes),
      m_SignificantDigits(-1), m_DropTrailingZeros(false), m_AddSpaceAfterValue(false),
      m_Conversion(FindConversion(numberFormat))
{
}

// A new setting has to be added to this list by hand, or Clone would silently lose it.
CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(), m_TextTemplate(other.m_TextTemplate), m_NumberFormat(other.m_NumberFormat),
      m_UseUnitPrefixes(other.m_UseUnitPrefixes), m_SignificantDigits(other.m_SignificantDigits),
      m_DropTrailingZeros(other.m_DropTrailingZeros), m_AddSpaceAfterValue(other.m_AddSpaceAfterValue),
      m_Conversion(other.m_Conversion)
{
}

CParamValueToText::~CParamValueToText() {}

void CParamValueToText::ValueToText(double value, char*& text) const
{
    ExpandTemplate(value, text);
}

bool CParamValueToText::TextToValue(const char* text, double& value) const
{
    return TextToParamValue(text, value, ParamTypeReal);
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::SetTextTemplate(const char* textTemplate)
{
    if (m_TextTemplate == textTemplate)
        return;
    m_TextTemplate = textTemplate;
    NotifyChange();
}

void CParamValueToText::SetNumberFormat(const char* numberFormat)
{
    if (m_NumberFormat == numberFormat)
        return;
    m_NumberFormat = numberFormat;
    // Must precede the notification: a listener may format at once, and a stale character would
    // send an unchecked format to snprintf. It parses the stored string, so it judges exactly the
    // text that will be printed.
    m_Conversion = FindConversion(m_NumberFormat.GetString());
    NotifyChange();
}

void CParamValueToText::SetUseUnitPrefixes(bool use)
{
    if (m_UseUnitPrefixes == use)
        return;
    m_UseUnitPrefixes = use;
    NotifyChange();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (m_SignificantDigits == digits)
        return;
    m_SignificantDigits = digits;
    NotifyChange();
}

void CParamValueToText::SetDropTrailingZeros(bool drop)
{
    if (m_DropTrailingZeros == drop)
        return;
    m_DropTrailingZeros = drop;
    NotifyChange();
}

void CParamValueToText::SetAddSpaceAfterValue(bool add)
{
    if (m_AddSpaceAfterValue == add)
        return;
    m_AddSpaceAfterValue = add;
    NotifyChange();
}

Core::IEventProvider& CParamValueToText::GetEventProvider() const
{
    return m_EventProvider;
}

// With "%.2f", 3 significant digits, prefixes and the space switched on, 1234.5 is rounded to
// 1230, scaled to 1.23 and appended as "1.23 k".
void CParamValueToText::FormatNumber(double number, Core::CCharString& out) const
{
    // Rounding comes before the prefix is chosen: 999.9 with 3 digits becomes 1000 and shows as
    // "1.00k". The test for a positive count is needed because RoundToSignificantDigits rounds to
    // a whole number for 0 or less.
    double shown = m_SignificantDigits > 0 ? RoundToSignificantDigits(number, m_SignificantDigits) : number;

    const char* prefix = nullptr;
    if (m_UseUnitPrefixes)
    {
        float factor = 1;
        prefix = FindUnitPrefix(shown, factor);
        if (prefix)
            shown = shown * static_cast<double>(factor);
    }

    const char* format = m_Conversion ? m_NumberFormat.GetString() : kFallbackFormat;
    // Has to match the fallback format as well, so that trailing zeros can still be dropped when
    // the set format is invalid.
    const char conversion = m_Conversion ? m_Conversion : 'f';
    char buffer[kNumberBufferSize];
    int length = 0;
    {
        // The scope object lives in its own block so that it covers the print and nothing after
        // it.
        CClassicLocaleScope classic;
        // The format was checked to hold exactly one conversion of a double.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
        length = std::snprintf(buffer, sizeof(buffer), format, shown);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    }
    if (length < 0)
        length = 0;
    // snprintf returns the length the full text would have had, which may exceed what it stored.
    if (length >= kNumberBufferSize)
        length = kNumberBufferSize - 1;
    // After a failed print the buffer contents are not specified; this makes them an empty text.
    buffer[length] = '\0';

    // Only fixed notation ends in fraction digits; in "1.5e+10" the last zero belongs to the exponent.
    if (m_DropTrailingZeros && (conversion == 'f' || conversion == 'F'))
        DropTrailingZeros(buffer, length, m_SignificantDigits > 0 ? m_SignificantDigits + 1 : 1);

    out.AppendChars(buffer, length);
    // The space and prefix follow the trimming, which looks for zeros at the very end of the text.
    // The space is added even when there is no prefix.
    if (m_AddSpaceAfterValue)
        out.Append(" ");
    if (prefix)
        out.Append(prefix);
}

bool CParamValueToText::IsValidNumberFormat(const char* numberFormat)
{
    return FindConversion(numberFormat) != 0;
}

// Invariant: everything before copyFrom has been handled, and open is the next brace to examine.
// "Gain {value} dB" copies "Gain ", replaces the key at 5 to 11, then copies " dB" after the loop.
void CParamValueToText::ExpandTemplate(double value, char*& text) const
{
    const Core::CCharString& source = m_TextTemplate;
    const char* chars = source.GetString();
    Core::CCharString result;
    Core::CCharString key;
    int copyFrom = 0;
    int open = source.FindChar('{', 0);
    while (open >= 0)
    {
        // The text before the brace is copied once: the copy position moves up to the brace.
        if (open > copyFrom)
        {
            result.AppendChars(chars + copyFrom, open - copyFrom);
            copyFrom = open;
        }
        // Tested before looking for "}", so "{{value}" yields the literal "{value}". For a brace
        // at the very end this reads the terminating zero, which does not match.
        if (chars[open + 1] == '{')
        {
            result.Append("{");
            copyFrom = open + 2;
            open = source.FindChar('{', copyFrom);
            continue;
        }
        const int close = source.FindChar('}', open);
        if (close >= 0)
        {
            source.GetSubString(open, close, key);
            // The call is virtual, so a derived class can supply more keys. A refusal must have
            // appended nothing, or the key copied here would follow stray text.
            if (!AppendKeyValue(key, value, result))
                result.Append(key);
            copyFrom = close + 1;
            // Keys do not overlap: the search goes on after the key, so that a "{" inside an unknown key is not
            // expanded a second time.
            open = source.FindChar('{', copyFrom);
        }
        else
        {
            // An unmatched "{" stays in the text that is copied later.
            open = source.FindChar('{', open + 1);
        }
    }
    if (copyFrom < source.GetLength())
        result.Append(chars + copyFrom);

    text = result.Detach();
    // ValueToText promises a text that is never null, so a null from Detach is replaced by an
    // allocated empty one.
    if (!text)
    {
        text = new char[1];
        text[0] = '\0';
    }
}

// An override has to pass keys it does not handle on to this method, or "{value}" would be copied
// out as plain text.
bool CParamValueToText::AppendKeyValue(const Core::CCharString& key, double value, Core::CCharString& out) const
{
    if (key == "{value}")
    {
        FormatNumber(value, out);
        return true;
    }
    return false;
}

void CParamValueToText::NotifyChange()
{
    m_EventProvider.Notify();
}

// Guards the snprintf call, which passes exactly one double: "%s", "%d" or "%*f" would read
// arguments of another type or number. "%.1f%%" gives 'f'; null or a text without a conversion
// gives 0.
char CParamValueToText::FindConversion(const char* numberFormat)
{
    if (!numberFormat)
        return 0;
    char conversion = 0;
    for (const char* p = numberFormat; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        // p stays on the second "%", and the loop's own increment moves past it.
        if (*p == '%')
            continue;
        if (conversion)
            return 0;
        // Leading zeros are taken as flags here, so they do not count toward the two width digits.
        while (IsOneOf(*p, "-+ #0"))
            ++p;
        if (!SkipDigits(p))
            return 0;
        // A point without digits passes; printf reads it as precision 0.
        if (*p == '.')
        {
            ++p;
            if (!SkipDigits(p))
                return 0;
        }
        if (*p == 'l')
            ++p;
        // A format that ends inside a conversion, such as "%5", returns here, before the loop
        // could step over the terminating zero.
        if (!IsOneOf(*p, "fFeEgGaA"))
            return 0;
        conversion = *p;
    }
    return conversion;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
