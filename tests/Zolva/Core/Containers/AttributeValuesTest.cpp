/*
 * Pins how attribute texts are turned into numbers, colours and paths, and how they are compared.
 * Most tests walk a table: With builds a set holding the text under "v", the reader is called with
 * a fallback or base, and the result is compared with the row. A null text in a row means the
 * attribute is absent, which is kept apart from an empty text.
 */
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace Zolva::Containers;
using Zolva::Core::CRGBColor;

namespace {

// A set with one attribute "v" holding the text; a null text leaves the set empty.
CNamedAttributes With(const char* text)
{
    CNamedAttributes set;
    if (text)
        set.SetValue("v", text);
    return set;
}

} // namespace

TEST(AttributeValues, IsAttributeValue_ComparesBytes)
{
    const CNamedAttributes set = With("Yes");
    EXPECT_TRUE(IsAttributeValue(set, "v", "Yes"));
    EXPECT_FALSE(IsAttributeValue(set, "v", "yes"));
    EXPECT_FALSE(IsAttributeValue(set, "absent", "Yes"));
    // A null name is treated like an absent attribute and does not match.
    EXPECT_FALSE(IsAttributeValue(set, nullptr, "Yes"));
    // The attribute exists with an empty text here, and a null expected text counts as equal to
    // it.
    EXPECT_TRUE(IsAttributeValue(With(""), "v", nullptr));
}

TEST(AttributeValues, Numbers_ParseTheLeadingNumberOrGiveTheDefault)
{
    struct Case
    {
        const char* text;
        int intValue;
        double doubleValue;
    };
    // The two readers differ on the same text: the integer one stops at the first character that
    // is not a decimal digit, so "1e3" gives 1 and "0x10" gives 0, while the double one gives 1000
    // and 16. Texts with no leading number give the default, and integers out of range are clamped
    // to INT_MAX or INT_MIN.
    const Case cases[] = {
        {nullptr, -7, -7.5},        {"12", 12, 12.0},         {"12px", 12, 12.0},    {"px", -7, -7.5},
        {"", -7, -7.5},             {"0x10", 0, 16.0},        {" -3", -3, -3.0},     {"2.75", 2, 2.75},
        {"1e3", 1, 1000.0},         {"99999999999", INT_MAX, 99999999999.0},      {"-99999999999", INT_MIN, -99999999999.0},
    };
    for (const Case& c : cases)
    {
        const CNamedAttributes set = With(c.text);
        const char* shown = c.text ? c.text : "<absent>";
        EXPECT_EQ(c.intValue, GetIntAttribute(set, "v", -7)) << shown;
        EXPECT_DOUBLE_EQ(c.doubleValue, GetDoubleAttribute(set, "v", -7.5)) << shown;
        EXPECT_FLOAT_EQ(static_cast<float>(c.doubleValue), GetFloatAttribute(set, "v", -7.5f)) << shown;
    }
}

TEST(AttributeValues, GetColorAttribute_ReadsHexAfterTheFirstCharacterWhenAHashIsPresent)
{
    struct Case
    {
        const char* text;
        CRGBColor expected;
    };
    const CRGBColor fallback(1, 2, 3);
    // The hex digits are read as one number and its low 24 bits are used. "#FFF" is therefore
    // 0x000FFF, giving 0, 15, 255 rather than white, and "#AB123456" loses its leading AB. Without
    // a hash the fallback comes back, but a hash without valid digits gives black.
    const Case cases[] = {
        {nullptr, fallback},
        {"12", fallback},
        {"#FF8000", CRGBColor(255, 128, 0)},
        {"#ff8000", CRGBColor(255, 128, 0)},
        {"#FFF", CRGBColor(0, 15, 255)},
        {"#", CRGBColor(0, 0, 0)},
        {"#zz", CRGBColor(0, 0, 0)},
        {"#123456 trailing", CRGBColor(0x12, 0x34, 0x56)},
        {"#AB123456", CRGBColor(0x12, 0x34, 0x56)},
        // The parse starts at the second character whatever it is.
        {"1#0000FF", CRGBColor(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        const CRGBColor color = GetColorAttribute(With(c.text), "v", fallback);
        EXPECT_EQ(c.expected, color) << (c.text ? c.text : "<absent>") << " gave " << int(color.GetRed()) << ","
                                     << int(color.GetGreen()) << "," << int(color.GetBlue());
    }
}

TEST(AttributeValues, GetPathAttribute_NormalisesAndJoinsRelativePathsToTheBase)
{
    struct Case
    {
        const char* text;
        const char* base;
        const char* expected;
    };
    // An absolute path ignores the base. A relative one is joined with a single slash, so an empty
    // text on "/skins" gives "/skins/". Backslashes become slashes and repeated slashes collapse,
    // in the base as well.
    const Case cases[] = {
        {nullptr, "/skins", nullptr},
        {"/a//b", "/skins", "/a/b"},
        {"/a//b", nullptr, "/a/b"},
        {"sub\\file.png", "/skins", "/skins/sub/file.png"},
        {"sub//file.png", "/skins/", "/skins/sub/file.png"},
        {"file.png", "//skins//x", "/skins/x/file.png"},
        {"file.png", nullptr, "file.png"},
        {"", "/skins", "/skins/"},
        {"", nullptr, ""},
    };
    for (const Case& c : cases)
    {
        // The returned array belongs to the caller, so it is held in a unique_ptr that uses
        // delete[].
        std::unique_ptr<char[]> path(GetPathAttribute(With(c.text), "v", c.base));
        if (!c.expected)
            EXPECT_EQ(nullptr, path.get());
        else
        {
            ASSERT_NE(nullptr, path.get()) << c.text;
            EXPECT_STREQ(c.expected, path.get()) << c.text << " on " << (c.base ? c.base : "<null>");
        }
    }
}
