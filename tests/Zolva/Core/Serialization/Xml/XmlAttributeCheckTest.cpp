/*
 * Drives CheckXmlAttributeCounts with small XML texts and checks its answer together with the
 * reason it leaves in a string. The bounds passed in are low, so a few attributes are enough to
 * cross them. The table covers what counts as an attribute, both bounds and unfinished input; the
 * later tests cover the length of the reason and the real bounds.
 */
#include "Zolva/Core/Serialization/Xml/XmlAttributeCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Zolva::Serialization::CheckXmlAttributeCounts;

namespace {

// An element with `count` attributes a0, a1, ... (in the quote given).
std::string Element(const char* name, int count, char quote = '"')
{
    std::string text = std::string("<") + name;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=" + quote + "v" + quote;
    return text + "/>";
}

struct SCountCase
{
    const char* m_Name;
    std::string m_Text;
    bool m_Passes;
    const char* m_Reason; // a part of the reason when refused
};

} // namespace

// The bounds here are 4 attributes per element and 10 pairs in all.
TEST(XmlAttributeCheck, CountsTheAttributesOfTagsAsTheLibraryReadsThem)
{
    // An element with n attributes adds n * (n - 1) / 2 pairs, the ways to pick two of them: 4
    // give 6, 3 give 3, 2 give 1 and 1 gives 0. So x, y and z together reach exactly 10, which
    // still passes, while two elements of four reach 12.
    const SCountCase cases[] = {
        {"four on the root", Element("R", 4), true, ""},
        {"five on the root", Element("R", 5), false, "the element \"R\" on line 1 has more than 4 attributes"},
        {"five in single quotes", Element("R", 5, '\''), false, "\"R\""},
        {"five on an end tag", "<R>\n\n<x/></R a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\">", false,
         "the element \"R\" on line 3"},
        {"quotes inside values count once", "<R a='\"\"\"\"\"' b=\"''''''\"/>", true, ""},
        {"a closing bracket inside a value", "<R a=\">\" b=\"1\" c=\"2\" d=\"3\" e=\"4\"/>", false, "\"R\""},
        {"quotes in text", "<R>\"\"\"\"\"\"\"\"\"\"'''''''</R>", true, ""},
        {"quotes in a comment", "<R><!-- " + Element("x", 9) + " --></R>", true, ""},
        {"quotes in character data", "<R><![CDATA[" + Element("x", 9) + "]]></R>", true, ""},
        {"quotes in a declaration", "<?xml a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\"?><R/>", true, ""},
        {"quotes in other markup", "<!DOCTYPE R \"1\" \"2\" \"3\" \"4\" \"5\"><R/>", true, ""},
        {"a comment that never ends", "<R/><!-- " + Element("x", 9), true, ""},
        {"a value that never ends", "<R a=\"1\" b=\"" + Element("x", 9), false, "\"R\""},
        {"after a zero byte nothing counts", std::string("<R/>\0", 5) + Element("x", 9), true, ""},
        {"pairs: 6 + 3 + 1 = 10", "<R>" + Element("x", 4) + Element("y", 3) + Element("z", 2) + "</R>", true, ""},
        {"pairs: 6 + 6 = 12", "<R>" + Element("x", 4) + Element("y", 4) + "</R>", false, "more than 10 pairs"},
        {"many small elements", "<R>" + std::string(1000, 'x') + [] {
             // A thousand elements of one attribute add no pairs, so the number of elements alone
             // does not cross the pair bound.
             std::string many;
             for (int i = 0; i < 1000; ++i)
                 many += Element("x", 1);
             return many;
         }() + "</R>",
         true, ""},
        {"empty text", "", true, ""},
    };
    for (const SCountCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        std::string reason;
        EXPECT_EQ(c.m_Passes, CheckXmlAttributeCounts(c.m_Text.data(), c.m_Text.size(), 4, 10, reason));
        // Passing cases have an empty m_Reason, which find locates at 0, so this check holds for
        // them too.
        EXPECT_NE(std::string::npos, reason.find(c.m_Reason)) << reason;
        if (c.m_Passes)
        {
            EXPECT_TRUE(reason.empty()) << reason;
        }
    }
    std::string reason;
    // A null text passes, even with a length of 10 given.
    EXPECT_TRUE(CheckXmlAttributeCounts(nullptr, 10, 4, 10, reason));
}

TEST(XmlAttributeCheck, ALongElementNameIsShortenedInTheReason)
{
    // Five attributes exceed the bound of 4, so the reason has to name the element; it quotes the
    // first 64 letters and must not contain a 65th.
    const std::string text = Element(std::string(1000, 'n').c_str(), 5);
    std::string reason;
    EXPECT_FALSE(CheckXmlAttributeCounts(text.data(), text.size(), 4, 10, reason));
    EXPECT_NE(std::string::npos, reason.find("\"" + std::string(64, 'n') + "\"")) << reason;
    EXPECT_EQ(std::string::npos, reason.find(std::string(65, 'n')));
}

// The bounds the XML data object applies: the largest lists the system stores flat fit with room to spare.
TEST(XmlAttributeCheck, TheBoundsHoldTwoElementsOfTheMostAttributes)
{
    EXPECT_GE(Zolva::Serialization::kMaxXmlElementAttributes, 8192u);
    // Two elements of n attributes need n * (n - 1) pairs, for 8192 that is 67,100,672. The 64-bit
    // type leaves the product room if the bound grows.
    const uint64_t most = Zolva::Serialization::kMaxXmlElementAttributes;
    EXPECT_GE(Zolva::Serialization::kMaxXmlAttributePairs, 2 * (most * (most - 1) / 2));
}
