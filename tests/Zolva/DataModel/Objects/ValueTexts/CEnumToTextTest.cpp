/*
 * Checks the converter between whole-number values and the names in a semicolon-separated list,
 * where item i stands for the first value plus i. Towards text, the value is rounded, the first
 * value is subtracted and the result picks the item, or a fixed text if there is none. Towards a
 * value, the item names are tried first and a number is read only when none matches. Further tests
 * cover splitting the list, copying the converter and the rounding function by itself.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using Zolva::DataModel::Objects::CEnumToText;
using Zolva::DataModel::Objects::IParamValueToText;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Converts and takes over the buffer: ValueToText returns an array that the caller must delete[],
// so the text is copied into a string first. The null check keeps a failed conversion from
// building a string from a null pointer, which is undefined.
std::string Text(const IParamValueToText& converter, double value)
{
    char* text = nullptr;
    converter.ValueToText(value, text);
    EXPECT_NE(nullptr, text);
    std::string result = text ? text : "<null>";
    delete[] text;
    return result;
}

} // namespace

TEST(CEnumToTextTest, ValueToText_RoundsHalfAwayFromZeroAndShowsOutOfBounds)
{
    struct SCase
    {
        const char* m_Items;
        int m_FirstValue;
        double m_Value;
        const char* m_Expected;
    };
    // With "X;Y;Z" from 1, the value 3.0 gives index 2 and so "Z". With "Lo;Hi" from -2, -2.5
    // rounds to -3, one below the first item. 4294967296 is 2 to the power of 32 and would turn
    // into 0, "Normal", if cut to 32 bits. 2147483648 fits no int, yet it is the second item of a
    // list starting at 2147483647, so the index must be worked out in a wider type.
    const SCase cases[] = {
        {"Normal;Notch", 0, 0.0, "Normal"},
        {"Normal;Notch", 0, 0.4, "Normal"},
        {"Normal;Notch", 0, -0.4, "Normal"},
        {"Normal;Notch", 0, 0.5, "Notch"},
        {"Normal;Notch", 0, 1.49, "Notch"},
        {"Normal;Notch", 0, 1.5, "Out Of Bounds"},
        {"Normal;Notch", 0, 2.0, "Out Of Bounds"},
        {"Normal;Notch", 0, -0.5, "Out Of Bounds"},
        {"X;Y;Z", 1, 3.0, "Z"},
        {"X;Y;Z", 1, 1.0, "X"},
        {"X;Y;Z", 1, 0.0, "Out Of Bounds"},
        {"Lo;Hi", -2, -2.5, "Out Of Bounds"},
        {"Lo;Hi", -2, -2.4, "Lo"},
        {"Lo;Hi", -2, -1.0, "Hi"},
        {"A;;B", 0, 1.0, ""},
        {"", 0, 0.0, "Out Of Bounds"},
        // Values that no int can hold, and non-finite ones, are out of bounds rather than cast.
        {"Normal;Notch", 0, kNaN, "Out Of Bounds"},
        {"Normal;Notch", 0, kInf, "Out Of Bounds"},
        {"Normal;Notch", 0, -kInf, "Out Of Bounds"},
        {"Normal;Notch", 0, 1e300, "Out Of Bounds"},
        {"Normal;Notch", 0, 4294967296.0, "Out Of Bounds"},
        {"Lo;Hi", 2147483647, 2147483647.0, "Lo"},
        {"Lo;Hi", 2147483647, 2147483648.0, "Hi"},
        {"Lo;Hi", -2147483647 - 1, -2147483648.0, "Lo"},
        {"Lo;Hi", -2147483647 - 1, -2147483649.0, "Out Of Bounds"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Items) + " @ " + std::to_string(c.m_Value));
        const CEnumToText converter(c.m_Items, c.m_FirstValue);
        EXPECT_EQ(c.m_Expected, Text(converter, c.m_Value));
    }
}

TEST(CEnumToTextTest, SetItems_KeepsEmptyPieces)
{
    struct SCase
    {
        const char* m_Items;
        int m_Count;
        const char* m_First;
        const char* m_Last;
    };
    // Each separator adds a piece, even at the start or end: ";" gives two empty items. An empty
    // or null list is the exception, with no items and not one empty item.
    const SCase cases[] = {
        {"A;;B", 3, "A", "B"}, {";A", 2, "", "A"}, {"A;", 2, "A", ""}, {";", 2, "", ""},
        {"", 0, "", ""},       {nullptr, 0, "", ""}, {"One", 1, "One", "One"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Items ? c.m_Items : "<null>");
        // Starts with other items and another first value, so that each case also shows that both
        // are replaced.
        CEnumToText converter("Old;Items;Here", 5);
        converter.SetItems(c.m_Items, 7);
        ASSERT_EQ(c.m_Count, converter.GetItemCount());
        EXPECT_EQ(7, converter.GetFirstValue());
        if (c.m_Count > 0)
        {
            EXPECT_STREQ(c.m_First, converter.GetItem(0));
            EXPECT_STREQ(c.m_Last, converter.GetItem(c.m_Count - 1));
        }
    }
    CEnumToText converter("A;;B", 0);
    EXPECT_STREQ("", converter.GetItem(1));
    // An index outside the list gives the same empty text as the empty item 1 above; only
    // GetItemCount tells them apart.
    EXPECT_STREQ("", converter.GetItem(3));
    EXPECT_STREQ("", converter.GetItem(-1));
}

TEST(CEnumToTextTest, SetItems_AcceptsAListHeldByItself)
{
    CEnumToText converter("A;B", 0);
    // The argument points into the list being replaced, so the new items must be taken from it
    // before the old storage is released or overwritten.
    converter.SetItems(converter.GetItem(1), 0);
    ASSERT_EQ(1, converter.GetItemCount());
    EXPECT_STREQ("B", converter.GetItem(0));
}

TEST(CEnumToTextTest, TextToValue_MatchesItemsThenReadsIntegers)
{
    struct SCase
    {
        const char* m_Items;
        int m_FirstValue;
        bool m_CaseSensitive;
        const char* m_Text;
        bool m_Understood;
        double m_Expected;
    };
    // Names win over numbers: in "1;0" the text "0" is the second item and gives 1. A number need
    // not belong to an item, as 7 shows, and its fraction is cut, so "2.9" gives 2, where the way
    // to text would round. Null counts as empty text, which matches an empty item if the list has
    // one. Names must match whole, trailing spaces included.
    const SCase cases[] = {
        {"Normal;Notch", 0, false, "notch", true, 1},
        {"Normal;Notch", 0, false, "NORMAL", true, 0},
        {"Normal;Notch", 0, true, "Notch", true, 1},
        {"Normal;Notch", 0, true, "notch", false, -99},
        {"Normal;Notch", 0, true, "7", true, 7},
        {"Normal;Notch", 0, false, "7", true, 7},
        {"Normal;Notch", 0, false, "Notc", false, -99},
        {"Normal;Notch", 0, false, "Notch ", false, -99},
        {"X;Y;Z", 1, false, "z", true, 3},
        {"A;;B", 0, false, "", true, 1},
        {"A;;B", 0, false, nullptr, true, 1},
        {"", 0, false, "3", true, 3},
        {"", 0, false, "x", false, -99},
        {"", 0, false, nullptr, false, -99},
        {"", 0, false, "2.9", true, 2},
        {"1;0", 0, false, "0", true, 1},
        {"a\xB5;b", 0, false, "A\xB5", true, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Items) + " <- " + (c.m_Text ? c.m_Text : "<null>"));
        CEnumToText converter(c.m_Items, c.m_FirstValue);
        converter.SetCaseSensitive(c.m_CaseSensitive);
        // A value none of the cases yields, to show that a text not understood leaves the output
        // untouched.
        double value = -99;
        EXPECT_EQ(c.m_Understood, converter.TextToValue(c.m_Text, value));
        EXPECT_EQ(c.m_Expected, value);
    }
}

TEST(CEnumToTextTest, CloneAndCopy_KeepItemsFirstValueAndCaseSensitivity)
{
    CEnumToText original("Off;On", 4);
    original.SetCaseSensitive(true);
    std::unique_ptr<IParamValueToText> clone(original.Clone());
    CEnumToText copy(original);
    CEnumToText assigned;
    assigned = original;
    // Changing the original after all three copies are made shows that none of them shares its
    // items or settings.
    original.SetItems("Changed", 0);
    original.SetCaseSensitive(false);

    for (const IParamValueToText* converter : {static_cast<const IParamValueToText*>(clone.get()),
                                               static_cast<const IParamValueToText*>(&copy),
                                               static_cast<const IParamValueToText*>(&assigned)})
    {
        EXPECT_EQ("On", Text(*converter, 5));
        // The first value 4 was copied too: 5 is index 1, and 3 lies one below the list.
        EXPECT_EQ("Out Of Bounds", Text(*converter, 3));
        double value = 0;
        EXPECT_FALSE(converter->TextToValue("on", value));
        EXPECT_TRUE(converter->TextToValue("On", value));
        EXPECT_EQ(5, value);
    }
}

TEST(CEnumToTextTest, RoundToInt_RoundsHalfAwayFromZeroWithinIntRange)
{
    struct SCase
    {
        double m_Value;
        int m_Expected;
    };
    // NaN gives 0 and values beyond the int range stop at its nearest end, as converting them
    // directly would be undefined. A caller cannot tell these results from real ones, whereas
    // ValueToText shows such values as out of bounds.
    const SCase cases[] = {
        {0.0, 0},           {0.49, 0},          {0.5, 1},        {-0.5, -1},
        {-0.49, 0},         {2.5, 3},           {-2.5, -3},      {kNaN, 0},
        {kInf, 2147483647}, {-kInf, -2147483647 - 1}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        EXPECT_EQ(c.m_Expected, CEnumToText::RoundToInt(c.m_Value));
    }
}
