/*
 * Turns text typed for a control into a host value and words the messages about it. The
 * constructor asks the instance for value texts once and settles whether the control is a list of
 * choices or a range, and whether that range is numeric. Parse then tries a raw host value, the
 * choices, the two end texts and finally a number, which ParseNumber checks by converting it and
 * reading back the text shown. SplitNumber serves both the control's texts and the user's, so both
 * follow the same number syntax.
 */
#include "CControlDescription.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Stepped controls of up to this many steps are lists of choices; larger ones are ranges.
const int32_t kMaximumChoices = 64;
const char kRawPrefix[] = "raw:";

std::string Trim(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // A character other than a blank exists here, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameText(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Half of the last digit a text with so many decimals shows, with room for the rounding of the text itself.
double HalfLastDigit(int decimals)
{
    // Two decimals give 0.005. A negative count, from a text such as 1e3 with its -3 decimals,
    // gives 500.
    return 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}

} // namespace

CControlDescription::CControlDescription(RTASHost::CInstance& instance, int32_t control)
    : m_Instance(instance), m_Control(control), m_Name(instance.GetControlName(control))
{
    SControlInfo info{};
    instance.GetControlInfo(control, &info);
    m_Default = instance.GetValueText(control, info.fReferenceValue);
    // At least two steps are needed, as the position of a step is divided by fSteps - 1.
    if (info.fKind == 0 && info.fSteps >= 2 && info.fSteps <= kMaximumChoices)
    {
        for (int32_t step = 0; step < info.fSteps; ++step)
        {
            // Steps are spread evenly from 0 to 1: three of them lie at 0, 0.5 and 1.
            const int32_t value = ConvertRealToHostValue(double(step) / double(info.fSteps - 1));
            const std::string text = instance.GetValueText(control, value);
            // When steps show the same text, only the first is kept, since a text could not tell
            // them apart.
            const bool known = std::any_of(m_Choices.begin(), m_Choices.end(),
                                           [&](const SChoice& choice) { return SameText(choice.m_Text, text); });
            if (!known)
                m_Choices.push_back(SChoice{text, value});
        }
        return;
    }
    m_Lowest = instance.GetValueText(control, 0);
    m_Highest = instance.GetValueText(control, kRTASMaximumControlValue);
    std::string lowUnit, highUnit;
    int lowDecimals = 0, highDecimals = 0;
    m_Numeric = SplitNumber(m_Lowest, &m_Minimum, &lowUnit, &lowDecimals) &&
                SplitNumber(m_Highest, &m_Maximum, &highUnit, &highDecimals) && SameText(lowUnit, highUnit);
    if (m_Numeric)
    {
        // A control's numbers may fall as its host value rises. Only the numeric limits are
        // swapped; m_Lowest and m_Highest stay in host order, because Parse maps them to 0 and the
        // maximum.
        if (m_Minimum > m_Maximum)
            std::swap(m_Minimum, m_Maximum);
        m_Unit = lowUnit;
        // The end with more decimals decides: with 0 and 2 decimals the tolerance is about 0.005.
        m_Tolerance = HalfLastDigit(std::max(lowDecimals, highDecimals));
    }
}

bool CControlDescription::SplitNumber(const std::string& text, double* number, std::string* rest, int* decimals)
{
    const std::string trimmed = Trim(text);
    size_t at = 0;
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-'))
        ++at;
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." and "-" do
    // not.
    size_t digits = 0;
    while (at < trimmed.size() && IsDigit(trimmed[at]))
        ++at, ++digits;
    int fraction = 0;
    if (at < trimmed.size() && trimmed[at] == '.')
    {
        ++at;
        while (at < trimmed.size() && IsDigit(trimmed[at]))
            ++at, ++digits, ++fraction;
    }
    if (digits == 0)
        return false;
    long exponent = 0;
    if (at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E'))
    {
        // The e belongs to the number only when digits follow it; otherwise it is left as the
        // start of the unit.
        size_t end = at + 1;
        if (end < trimmed.size() && (trimmed[end] == '+' || trimmed[end] == '-'))
            ++end;
        if (end < trimmed.size() && IsDigit(trimmed[end]))
        {
            while (end < trimmed.size() && IsDigit(trimmed[end]))
                ++end;
            // The exponent shifts the decimals reported below: 1.25e1 has 2 - 1 = 1, just as 12.5
            // has.
            exponent = std::strtol(trimmed.c_str() + at + 1, nullptr, 10);
            at = end;
        }
    }
    // The scan above took a plain decimal number, which strtod reads the same in the C locale the tool runs in.
    errno = 0;
    const double value = std::strtod(trimmed.substr(0, at).c_str(), nullptr);
    // A number too large for a double, such as 1e999, comes back infinite and is refused before
    // any output is written.
    if (!std::isfinite(value))
        return false;
    *number = value;
    *rest = Trim(trimmed.substr(at));
    *decimals = int(std::max(-308L, std::min(308L, long(fraction) - exponent)));
    return true;
}

std::string CControlDescription::DescribeValues() const
{
    if (HasChoices())
    {
        std::string list;
        for (const SChoice& choice : m_Choices)
            list += (list.empty() ? "" : ", ") + choice.m_Text;
        return "one of " + list + " (case does not matter)";
    }
    return std::string(m_Numeric ? "a number" : "a value") + " from " + m_Lowest + " to " + m_Highest;
}

std::string CControlDescription::Describe() const
{
    std::string text;
    if (HasChoices())
    {
        for (const SChoice& choice : m_Choices)
            text += (text.empty() ? "choices " : ", ") + choice.m_Text;
    }
    else
        text = "range " + m_Lowest + " to " + m_Highest;
    return text + ", default " + m_Default;
}

std::string CControlDescription::Refuse(const std::string& text, const std::string& why) const
{
    return m_Name + " (control " + std::to_string(m_Control) + ") takes " + DescribeValues() + "; \"" + text +
           "\" " + why;
}

bool CControlDescription::Parse(const std::string& text, int32_t* value, std::string* error) const
{
    // The prefix is compared without its terminating null, on the untrimmed text and with case, so
    // a leading blank or "RAW:" is not taken as raw.
    if (text.compare(0, sizeof(kRawPrefix) - 1, kRawPrefix) == 0)
    {
        const std::string digits = text.substr(sizeof(kRawPrefix) - 1);
        char* end = nullptr;
        errno = 0;
        const long long raw = std::strtoll(digits.c_str(), &end, 10);
        // strtoll itself would skip blanks and accept a sign, so the first character must be a
        // digit: "raw: 5" and "raw:+5" are refused, as is anything after the digits.
        if (digits.empty() || !IsDigit(digits[0]) || *end != '\0' || errno == ERANGE || raw < 0 ||
            raw > kRTASMaximumControlValue)
        {
            *error = m_Name + " (control " + std::to_string(m_Control) + "): " + kRawPrefix +
                     "<n> takes a host value from 0 to " + std::to_string(kRTASMaximumControlValue) + ", not \"" +
                     text + "\"";
            return false;
        }
        *value = int32_t(raw);
        return true;
    }
    const std::string trimmed = Trim(text);
    if (HasChoices())
    {
        for (const SChoice& choice : m_Choices)
            if (SameText(choice.m_Text, trimmed))
            {
                *value = choice.m_Value;
                return true;
            }
        *error = Refuse(text, "is none of them");
        return false;
    }
    // A range whose ends are words ("Off") takes those words too.
    if (!m_Lowest.empty() && SameText(trimmed, m_Lowest))
    {
        *value = 0;
        return true;
    }
    // An empty end text is passed over, or blank input would match it. A match sets the end of the
    // host range directly, without the control's conversion.
    if (!m_Highest.empty() && SameText(trimmed, m_Highest))
    {
        *value = kRTASMaximumControlValue;
        return true;
    }
    return ParseNumber(trimmed, value, error);
}

std::string CControlDescription::DescribeSetting(const std::string& text, int32_t value) const
{
    const std::string shownText = m_Instance.GetValueText(m_Control, value);
    const std::string trimmed = Trim(text);
    double number = 0.0;
    std::string unit;
    int decimals = 0;
    // Choices, raw values and words such as "Off" hold no number to compare, so the control's own
    // text is the answer.
    if (HasChoices() || text.compare(0, sizeof(kRawPrefix) - 1, kRawPrefix) == 0 ||
        !SplitNumber(trimmed, &number, &unit, &decimals))
        return shownText;
    double shown = 0.0;
    std::string shownUnit;
    int shownDecimals = 0;
    // The numbers are compared, not the texts: "3" shown as "3.00 dB" counts as the same.
    if (SplitNumber(shownText, &shown, &shownUnit, &shownDecimals) && shown == number)
        return shownText;
    // The unit is the tail of the trimmed text, so cutting off its length leaves the number: "3
    // dB" becomes "3".
    const std::string numberText = Trim(trimmed.substr(0, trimmed.size() - unit.size()));
    const std::string given = m_Unit.empty() ? numberText : numberText + " " + m_Unit;
    return given + " (shown as " + shownText + ")";
}

bool CControlDescription::ParseNumber(const std::string& text, int32_t* value, std::string* error) const
{
    double number = 0.0;
    std::string unit;
    int decimals = 0;
    if (!SplitNumber(text, &number, &unit, &decimals))
    {
        *error = Refuse(text, "is not a finite decimal number");
        return false;
    }
    // A bare number passes here for any control, but a unit only when both ends of the range share
    // it.
    if (!unit.empty() && !(m_Numeric && SameText(unit, m_Unit)))
    {
        *error = Refuse(text, m_Unit.empty() || !m_Numeric ? "is not a number alone"
                                                             : "is not a number, or one followed by " + m_Unit);
        return false;
    }
    // The end texts are rounded, so a number slightly beyond them may still be valid: with a
    // maximum shown as 0.33, 0.334 passes. A range that is not numeric relies on the check after
    // conversion alone.
    if (m_Numeric && (number < m_Minimum - m_Tolerance || number > m_Maximum + m_Tolerance))
    {
        *error = Refuse(text, "is out of range");
        return false;
    }
    // The control's own conversion, from the number alone, must give a value that shows that number.
    const std::string numberText = Trim(text.substr(0, text.size() - unit.size()));
    int32_t converted = 0;
    if (m_Instance.GetProcess()->HostTextToControlValue(m_Control, numberText.c_str(), &converted) != kRTASNoError)
    {
        *error = Refuse(text, "was refused by the control's conversion");
        return false;
    }
    const std::string shownText = m_Instance.GetValueText(m_Control, converted);
    double shown = 0.0;
    std::string shownUnit;
    int shownDecimals = 0;
    // The allowed difference follows the decimals shown: 0.5 shown as "0 %" differs by half a
    // digit and passes, while 150 shown as "100 %" is refused. The relative term leaves room for
    // the rounding of large doubles.
    if (!SplitNumber(shownText, &shown, &shownUnit, &shownDecimals) ||
        std::fabs(shown - number) > HalfLastDigit(shownDecimals) + 1e-12 * std::fabs(number))
    {
        *error = Refuse(text, "is not taken by the control's conversion (it gives " + shownText + ")");
        return false;
    }
    *value = converted;
    return true;
}
