/*
 * Translates between numbers and item texts held in a vector, where an item's index plus
 * m_FirstValue is its value. SetItems sets both the vector and the offset; ValueToText subtracts
 * the offset and TextToValue adds it back. Text that matches no item falls through to
 * TextToParamValue, so typed numbers are accepted as well.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"

#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include <cctype>
#include <climits>
#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CEnumToText::CEnumToText(const char* items, int firstValue) : m_FirstValue(0), m_CaseSensitive(false)
{
    SetItems(items, firstValue);
}

CEnumToText::CEnumToText(const CEnumToText& other)
    : IParamValueToText(), m_Items(other.m_Items), m_FirstValue(other.m_FirstValue),
      m_CaseSensitive(other.m_CaseSensitive)
{
}

CEnumToText& CEnumToText::operator=(const CEnumToText& other)
{
    m_Items = other.m_Items;
    m_FirstValue = other.m_FirstValue;
    m_CaseSensitive = other.m_CaseSensitive;
    return *this;
}

CEnumToText::~CEnumToText() {}

void CEnumToText::SetItems(const char* items, int firstValue)
{
    // A copy of the list, so that a list lying in one of the items survives the replacement.
    const Core::CCharString source(items);
    // Two passes over the same tokenizer: the first counts the pieces so that the vector is sized
    // once, the second starts over with First and fills it.
    Core::CCharStringTokenizer tokenizer(source, ';');
    int count = 0;
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        ++count;
    m_Items.Resize(count);
    int index = 0;
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        m_Items[index++] = tokenizer.GetToken();
    m_FirstValue = firstValue;
}

const char* CEnumToText::GetItem(int index) const
{
    if (index < 0 || index >= m_Items.GetCount())
        return "";
    // Points into the stored item, so it must not be kept across SetItems or an assignment.
    return m_Items[index].GetString();
}

void CEnumToText::ValueToText(double value, char*& text) const
{
    // Compared as doubles before any cast: a value far outside the int range, or an infinity or NaN, is out of
    // bounds rather than an undefined conversion.
    if (std::isfinite(value))
    {
        // With items "A;B;C" and first value 2, the value 3.5 rounds to 4, giving index 2 and "C";
        // 4.5 rounds to 5, giving index 3, which is out of bounds.
        const double index = std::round(value) - static_cast<double>(m_FirstValue);
        if (index >= 0 && index < m_Items.GetCount())
        {
            text = m_Items[static_cast<int>(index)].Duplicate();
            return;
        }
    }
    text = Core::CCharString(GetOutOfBoundsText()).Duplicate();
}

bool CEnumToText::TextToValue(const char* text, double& value) const
{
    const char* compared = text ? text : "";
    // Items come before numbers: with "10;20" and first value 0, the text "20" gives 1, not 20. Of
    // duplicate items the lowest index wins. The fallback below may return a value that no item
    // shows.
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        if (Matches(m_Items[i], compared))
        {
            value = static_cast<double>(i) + m_FirstValue;
            return true;
        }
    }
    return TextToParamValue(text, value, ParamTypeInteger);
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

const char* CEnumToText::GetOutOfBoundsText()
{
    return "Out Of Bounds";
}

int CEnumToText::RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    // The limits are tested before the cast, since converting a double outside the int range is
    // undefined. For example, -2.5 gives -3 and 1e12 gives INT_MAX.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool CEnumToText::Matches(const Core::CCharString& item, const char* text) const
{
    const char* a = item.GetString();
    if (m_CaseSensitive)
        return item == text;
    // Byte by byte through toupper: the same result as comparing upper-case copies, without allocating.
    for (;; ++a, ++text)
    {
        // The cast to unsigned char is required because toupper is undefined for negative values
        // other than EOF, which bytes above 127 can become. The terminator is compared like any
        // other byte: "Not" against "Notch" stops at 0 against 'C', so neither string is read past
        // its end.
        const int ca = std::toupper(static_cast<unsigned char>(*a));
        const int cb = std::toupper(static_cast<unsigned char>(*text));
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
