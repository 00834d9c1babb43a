#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The converter of choice parameters: shows one item text per integer value. Built from a ";"-separated list of
// item texts ("Normal;Notch") and the value of the first item; item i shows the value first value + i. Empty
// pieces of the list stay items ("A;;B" has three); an empty list has none.
//
// A value is rounded half away from zero before it is looked up; a value that lies outside the items, and a
// value that is not finite, shows "Out Of Bounds". A text is matched against the items (exactly, or by
// upper-case copies when case sensitivity is off, the default); a text that matches no item is read as an
// integer. Nothing is notified. Owned by whoever holds it; not synchronised: settings belong to the owner's
// thread, and conversions may run on any thread while nobody changes the settings.
class CEnumToText : public virtual IParamValueToText
{
public:
    // SetItems with the list and the first value.
    explicit CEnumToText(const char* items = "", int firstValue = 0);
    // Copies items, first value and case sensitivity.
    CEnumToText(const CEnumToText& other);
    CEnumToText& operator=(const CEnumToText& other);
    ~CEnumToText() override;

    // Replaces the items by the pieces of the list (null reads as the empty list) and stores the first value.
    void SetItems(const char* items, int firstValue);
    int GetFirstValue() const { return m_FirstValue; }
    int GetItemCount() const { return m_Items.GetCount(); }
    // The item text at the index (0 for the first item), never null; "" for an index outside the items.
    const char* GetItem(int index) const;
    void SetCaseSensitive(bool caseSensitive) { m_CaseSensitive = caseSensitive; }
    bool IsCaseSensitive() const { return m_CaseSensitive; }

    // The item text of the value, or "Out Of Bounds", as a new[] copy.
    void ValueToText(double value, char*& text) const override;
    // The value of the first item that matches the text (null matches as ""); otherwise the text read as an
    // integer. On false the value is left as it was.
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // The text shown for values outside the items.
    static const char* GetOutOfBoundsText();
    // Rounds half away from zero to an int: NaN gives 0, values beyond the int range the nearest limit. How the
    // first value is derived from a descriptor's minimum.
    static int RoundToInt(double value);

private:
    bool Matches(const Core::CCharString& item, const char* text) const;

    Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy> m_Items;
    int m_FirstValue;
    bool m_CaseSensitive;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
