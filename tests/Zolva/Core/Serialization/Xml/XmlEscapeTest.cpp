/*
 * Runs EscapeXmlText and DecodeXmlEntities over tables of input and expected output, then checks
 * that decoding undoes escaping. The helpers copy each result into a string before its TextHolder
 * goes out of scope.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Xml/XmlEscape.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::TextHolder;

namespace {

struct Case
{
    const char* m_In;
    const char* m_Out;
};

std::string Escape(const char* text)
{
    TextHolder out(EscapeXmlText(text));
    return out.get();
}

std::string Decode(const char* text)
{
    TextHolder out(DecodeXmlEntities(text));
    return out.get();
}

} // namespace

TEST(XmlEscape, Escape_SpecialCharactersAndControlBytes)
{
    // A complete hexadecimal reference such as &#x1F; stays as it is, while a broken one has its
    // ampersand escaped.
    const Case cases[] = {
        {"plain \xC3\xA9", "plain \xC3\xA9"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"\t\n\x01", "&#x09;&#x0A;&#x01;"},
        {"keep &#x1F; as is", "keep &#x1F; as is"},
        {"&#xZZ;", "&amp;#xZZ;"},
        {"&#x", "&amp;#x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m_Out, Escape(c.m_In)) << c.m_In;
    EXPECT_EQ("", Escape(nullptr));
}

TEST(XmlEscape, Decode_NamedAndNumericReferences)
{
    // &#x263; gives "c" because the value is cut to its low byte, 0x63. An unknown name stays in
    // the text, but a malformed number ends the output there: "ok&#65rest" gives "ok".
    const Case cases[] = {
        {"a&amp;b&lt;c&gt;d&quot;e&apos;f", "a&b<c>d\"e'f"},
        {"&#x41;&#66;&#x263;", "AB" "c"},
        {"&unknown; & alone", "&unknown; & alone"},
        {"ok&#x4G;rest", "ok"},
        {"ok&#65rest", "ok"},
        {"ok&#;", "ok"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m_Out, Decode(c.m_In)) << c.m_In;
    EXPECT_EQ("", Decode(nullptr));
}

TEST(XmlEscape, EscapedText_DecodesBack)
{
    const char text[] = "<tag attr=\"v\">&'\x02</tag>";
    TextHolder escaped(EscapeXmlText(text));
    EXPECT_EQ(text, Decode(escaped.get()));
}
