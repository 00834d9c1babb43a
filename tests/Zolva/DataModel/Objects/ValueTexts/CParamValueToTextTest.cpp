/*
 * Checks the general converter between numbers and text. On the way out, a value is optionally
 * rounded and scaled to a unit prefix, printed with a printf-style format, trimmed, and then put
 * in place of "{value}" in a template. On the way back, only a leading number is read. The table
 * tests build a new converter for each row, so settings cannot carry over; the later ones cover
 * change notification, cloning and appending.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CCountingListener;
using ZolvaTest::FromText;
using ZolvaTest::ToText;

namespace {

struct SFormatCase
{
    const char* m_Format;
    bool m_Prefixes;
    // -1 switches the rounding off.
    int m_SignificantDigits;
    bool m_DropZeros;
    bool m_Space;
    double m_Value;
    const char* m_Expected;
};

struct STemplateCase
{
    const char* m_Template;
    const char* m_Expected; // for the value 5 with "%.0f"
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(CParamValueToTextTest, FormatsNumbersWithPrefixesRoundingAndTrimming)
{
    // Scaling comes before printing: 1500 becomes 1.5, prints as "1.50" and gets its "k". On the
    // small side prefixes start at 0.001, so 0.005 stays unscaled and prints as "0.01". Trimming
    // has a lower limit: with 3 significant digits, "1.500" may shrink only to four characters,
    // "1.50", whereas with -1 "2.000" loses its separator too and becomes "2".
    const SFormatCase cases[] = {
        {"%.2f", true, -1, false, false, 1500, "1.50k"},
        {"%.2f", true, -1, true, false, 1500, "1.5k"},
        {"%.2f", true, -1, true, true, 1500, "1.5 k"},
        {"%.2f", true, -1, false, false, -1500, "-1500.00"}, // negative values get no prefix
        {"%.2f", true, -1, false, false, 0.0005, "0.50m"},
        {"%.2f", true, -1, false, false, 0.005, "0.01"}, // a prefix one step later than engineering notation
        {"%.2f", true, -1, false, false, 0.001, "1.00m"},
        {"%.2f", true, -1, false, false, 0, "0.00"},
        {"%.2f", true, -1, false, false, 999, "999.00"},
        {"%.1f", true, -1, false, false, 2.5e6, "2.5M"},
        {"%.1f", true, -1, false, false, 3e9, "3.0G"},
        {"%.1f", true, -1, false, false, 4e12, "4.0T"},
        {"%.1f", true, -1, false, false, 5e15, "5000000000000000.0"}, // beyond the table: no prefix
        {"%.1f", true, -1, false, false, 5e-7, "0.5\xB5"},
        {"%.1f", true, -1, false, false, 5e-10, "0.5n"},
        {"%.1f", true, -1, false, false, 5e-13, "0.0"}, // beyond the table: no prefix
        {"%.2f", true, -1, false, false, kNaN, "nan"},
        {"%.2f", true, -1, false, false, kInfinity, "inf"},
        {"%.2f", false, 3, false, false, 1234.5, "1230.00"},
        {"%.2f", false, 3, true, false, 1234.5, "1230"},
        {"%.3f", false, 3, true, false, 1.5, "1.50"}, // the trimming keeps significant digits + 1 characters
        {"%.3f", false, -1, true, false, 2, "2"},
        {"%.2f", false, -1, true, false, 10, "10"},
        {"%.0f", false, -1, true, false, 1000, "1000"}, // no separator: nothing trimmed
        {"%.2e", false, -1, true, false, 1.5e10, "1.50e+10"}, // exponent zeros are not fraction digits
        {"%.2f dB", false, -1, true, false, 1.5, "1.50 dB"},
        {"%+.1f%%", false, -1, false, false, 12.25, "+12.2%"},
        {"%8.2f", false, -1, false, false, 1.5, "    1.50"},
        {"%lf", false, -1, false, false, 1.5, "1.500000"},
        {"%.2f", false, -1, false, true, 1.5, "1.50 "}, // the space comes also without a prefix
    };
    for (const SFormatCase& c : cases)
    {
        CParamValueToText converter(c.m_Format, c.m_Prefixes, "{value}");
        converter.SetSignificantDigits(c.m_SignificantDigits);
        converter.SetDropTrailingZeros(c.m_DropZeros);
        converter.SetAddSpaceAfterValue(c.m_Space);
        EXPECT_EQ(c.m_Expected, ToText(converter, c.m_Value)) << c.m_Format << " of " << c.m_Value;
    }
}

TEST(CParamValueToTextTest, InvalidFormatsFallBackToTwoDecimals)
{
    // A format must contain exactly one conversion, and it must take a double, because that is the
    // one argument printed. "%s" would read a pointer, "%*f" an extra int for the width and "%Lf"
    // a long double. Widths and precisions of three digits are refused as well.
    const char* const formats[] = {
        nullptr, "", "plain", "%s", "%n", "%d", "%x", "%.2f %.2f", "%*f", "%.*f", "%1$f", "%Lf", "%'f", "%hf",
        "%100f", "%.100f", "%", "abc%", "%.2f%", "%%",
    };
    for (const char* format : formats)
    {
        EXPECT_FALSE(CParamValueToText::IsValidNumberFormat(format)) << (format ? format : "<null>");
        CParamValueToText converter(format, false, "{value}");
        EXPECT_EQ("1.50", ToText(converter, 1.5)) << (format ? format : "<null>");
        // A refused format is still stored and returned as given; only the printing falls back.
        // Null reads as "".
        EXPECT_STREQ(format ? format : "", converter.GetNumberFormat());
    }
    // Flags, two-digit widths and precisions, "%%" and surrounding text are allowed, and so is the
    // "l", which changes nothing for a double.
    const char* const valid[] = {"%f", "%.0f", "%-+ #099.99f", "%g", "%E", "%a", "x%%%5.1fy", "%lf"};
    for (const char* format : valid)
        EXPECT_TRUE(CParamValueToText::IsValidNumberFormat(format)) << format;
}

TEST(CParamValueToTextTest, ExpandsTheTemplate)
{
    // A doubled brace stands for one literal brace, so "{{value}" gives "{" followed by the plain
    // text "value}". A key runs up to the next closing brace, so in "{a{value}" the key is
    // "a{value", which is unknown.
    const STemplateCase cases[] = {
        {"{value}", "5"},
        {"{value} {unit}", "5 {unit}"}, // only "{value}" is a key here
        {"a{{b{value}c", "a{b5c"},
        {"{{value}", "{value}"},
        {"no keys at all", "no keys at all"},
        {"{value", "{value"},           // no closing brace: copied
        {"x{value", "x{value"},         // the text before an unmatched brace is copied once
        {"a{value}c{d", "a5c{d"},
        {"{value}{value}", "55"},
        {"{a{value}", "{a{value}"}, // an unknown key is copied whole, once
        {"}{value}{", "}5{"},
        {"", ""},
        {nullptr, ""},
    };
    for (const STemplateCase& c : cases)
    {
        const CParamValueToText converter("%.0f", false, c.m_Template);
        EXPECT_EQ(c.m_Expected, ToText(converter, 5)) << (c.m_Template ? c.m_Template : "<null>");
    }
}

TEST(CParamValueToTextTest, LongNumbersAreCut)
{
    // Literal text and the widest precision print more than the number buffer holds.
    const std::string format = std::string(300, 'x') + "%.99f";
    const CParamValueToText converter(format.c_str(), false, "<{value}>");
    const std::string text = ToText(converter, 1e300);
    // The number part is cut to 511 characters: 300 times 'x' and the first 211 of the 301 integer
    // digits. The template is expanded afterwards, so both angle brackets survive.
    EXPECT_EQ(511u + 2u, text.size());
    EXPECT_EQ(std::string(300, 'x') + "1000", text.substr(1, 304));
    EXPECT_EQ('<', text.front());
    EXPECT_EQ('>', text.back());
}

TEST(CParamValueToTextTest, TextToValueReadsAReal)
{
    const CParamValueToText converter("%.2f", true, "{value} dB");
    // The prefix is not applied when reading: "1.5k" gives 1.5, not 1500. When reading fails, the
    // value keeps what it held before, here the last argument.
    EXPECT_EQ(std::make_pair(true, 1.5), FromText(converter, "1.5k", 7));
    EXPECT_EQ(std::make_pair(false, 1.5), FromText(converter, "abc", 1.5));
    EXPECT_EQ(std::make_pair(false, 1.5), FromText(converter, nullptr, 1.5));
}

TEST(CParamValueToTextTest, SettersNotifyOnlyOnChange)
{
    CParamValueToText converter("%.2f", false, "{value}");
    CCountingListener listener(converter.GetEventProvider());

    // These six calls repeat the current values, the last three being the defaults, so nothing is
    // notified.
    converter.SetTextTemplate("{value}");
    converter.SetNumberFormat("%.2f");
    converter.SetUseUnitPrefixes(false);
    converter.SetSignificantDigits(-1);
    converter.SetDropTrailingZeros(false);
    converter.SetAddSpaceAfterValue(false);
    EXPECT_EQ(0, listener.Count());

    converter.SetTextTemplate("{value} Hz");
    converter.SetNumberFormat("%.1f");
    converter.SetUseUnitPrefixes(true);
    converter.SetSignificantDigits(3);
    converter.SetDropTrailingZeros(true);
    converter.SetAddSpaceAfterValue(true);
    EXPECT_EQ(6, listener.Count());
    // 1500 keeps its value at three significant digits and prints as "1.5"; the space and the "k"
    // follow, and " Hz" comes from the template.
    EXPECT_EQ("1.5 k Hz", ToText(converter, 1500));

    converter.SetTextTemplate(nullptr); // reads as ""
    EXPECT_EQ(7, listener.Count());
    converter.SetTextTemplate("");
    EXPECT_EQ(7, listener.Count());
    EXPECT_STREQ("", converter.GetTextTemplate());

    // Converting notifies nothing.
    ToText(converter, 1);
    double value = 0;
    converter.TextToValue("1", value);
    EXPECT_EQ(7, listener.Count());
}

TEST(CParamValueToTextTest, CloneCopiesEverySettingButNoListener)
{
    CParamValueToText converter("%.3f", true, "[{value}]");
    converter.SetSignificantDigits(2);
    converter.SetDropTrailingZeros(true);
    converter.SetAddSpaceAfterValue(true);
    CCountingListener listener(converter.GetEventProvider());

    // The caller owns the clone.
    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    CParamValueToText& copy = dynamic_cast<CParamValueToText&>(*clone);
    EXPECT_STREQ("%.3f", copy.GetNumberFormat());
    EXPECT_STREQ("[{value}]", copy.GetTextTemplate());
    EXPECT_TRUE(copy.GetUseUnitPrefixes());
    EXPECT_EQ(2, copy.GetSignificantDigits());
    EXPECT_TRUE(copy.GetDropTrailingZeros());
    EXPECT_TRUE(copy.GetAddSpaceAfterValue());
    // Uses all settings at once: 1234 rounds to 1200, scales to 1.2, prints as "1.200" and is
    // trimmed to "1.2", the shortest text that two significant digits allow. Then come the space,
    // the prefix and the brackets.
    EXPECT_EQ("[1.2 k]", ToText(copy, 1234));

    // Changing the copy must reach neither the original's listener nor its format.
    copy.SetNumberFormat("%.1f");
    EXPECT_EQ(0, listener.Count());
    EXPECT_STREQ("%.3f", converter.GetNumberFormat());
}

TEST(CParamValueToTextTest, FormatNumberAppends)
{
    const CParamValueToText converter("%.1f", false, "{value}");
    Zolva::Core::CCharString out("x=");
    converter.FormatNumber(2.25, out);
    // The text already in the string stays in front. 2.25 lies exactly between two results and
    // goes to the even digit, 2.2.
    EXPECT_STREQ("x=2.2", out.GetString());
}
