/*
 * Checks the replacement of delimited names in a text by attribute values, for a single text, for
 * all values of a set, and under a length bound. Each test fills a variable set, runs the
 * expansion in place, then checks both the reported outcome and the text. Unknown names and
 * unpaired delimiters must survive unchanged, and the outcome reports a replacement only if a
 * known name was found.
 */
#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Containers;
using Zolva::Core::CCharString;

TEST(AttributeVariables, ExpandAttributeVariables_ReplacesKnownNamesBetweenDelimiters)
{
    CNamedAttributes variables;
    variables.SetValue("A", "1");
    variables.SetValue("B", "2");
    variables.SetValue("y", "Y");
    // The value itself looks like a reference, which lets the "[$Self$]" row show that expansion
    // makes one pass.
    variables.SetValue("Self", "$A$");
    struct Case
    {
        const char* text;
        const char* expected;
        bool replaced;
    };
    // A failed candidate does not use up its closing delimiter. In "a $ z $A$" the first delimiter
    // opens the unknown name " z ", and the delimiter that ends it then opens A, giving "a $ z 1".
    // One known name is enough for a true result, even beside unknown ones.
    const Case cases[] = {
        {"x $A$ y $B$ z", "x 1 y 2 z", true},
        {"$A$$B$", "12", true},
        {"$Other$", "$Other$", false},
        {"$", "$", false},
        {"$$", "$$", false},
        {"no delimiter", "no delimiter", false},
        {"$A", "$A", false},
        {"$A$ $Other$ $B$", "1 $Other$ 2", true},
        {"a $ z $A$", "a $ z 1", true},
        // The closing delimiter of A opens the next candidate, here the defined name y.
        {"$A$y$B$", "1Y2", true},
        // A value is not scanned again.
        {"[$Self$]", "[$A$]", true},
        {"", "", false},
    };
    for (const Case& c : cases)
    {
        CCharString text(c.text);
        EXPECT_EQ(c.replaced, ExpandAttributeVariables(variables, text, '$')) << c.text;
        EXPECT_STREQ(c.expected, text.GetString()) << c.text;
    }
}

TEST(AttributeVariables, ExpandAttributeVariables_UsesTheGivenDelimiter)
{
    CNamedAttributes variables;
    variables.SetValue("A", "1");
    CCharString text("%A% and $A$");
    EXPECT_TRUE(ExpandAttributeVariables(variables, text, '%'));
    EXPECT_STREQ("1 and $A$", text.GetString());
    // A zero delimiter matches nothing, so the call reports false and leaves the text alone.
    EXPECT_FALSE(ExpandAttributeVariables(variables, text, '\0'));
    EXPECT_STREQ("1 and $A$", text.GetString());
}

TEST(AttributeVariables, ExpandAllAttributeVariables_RewritesOnlyChangedValues)
{
    CNamedAttributes variables;
    variables.SetValue("Dir", "/skins");
    CNamedAttributes target;
    target.SetValue("image", "$Dir$/knob.png");
    target.SetValue("plain", "plain");
    target.SetValue("unknown", "$Nope$");
    // Odd indexes hold a reference and even ones do not, so p29 must change while p28 stays.
    for (int i = 0; i < 30; ++i)
        target.SetValue(("p" + std::to_string(i)).c_str(), i % 2 ? "$Dir$" : "x");

    EXPECT_TRUE(ExpandAllAttributeVariables(variables, target, '$'));
    EXPECT_STREQ("/skins/knob.png", target.GetValue("image"));
    EXPECT_STREQ("plain", target.GetValue("plain"));
    EXPECT_STREQ("$Nope$", target.GetValue("unknown"));
    EXPECT_STREQ("/skins", target.GetValue("p29"));
    EXPECT_STREQ("x", target.GetValue("p28"));
    // The count is the 3 named attributes plus the 30 numbered ones; expansion neither adds nor
    // drops entries.
    EXPECT_EQ(33, target.GetCount());
    // A second pass finds only "$Nope$", which is unknown and so does not count as a change.
    EXPECT_FALSE(ExpandAllAttributeVariables(variables, target, '$'));
}

TEST(AttributeVariables, ExpandAllAttributeVariables_AcceptsTheTargetAsItsOwnVariables)
{
    CNamedAttributes set;
    set.SetValue("A", "1");
    set.SetValue("B", "$A$2");
    // Values are read from the same set that is being rewritten. A holds no reference, so B
    // becomes "12" whichever of the two is visited first.
    EXPECT_TRUE(ExpandAllAttributeVariables(set, set, '$'));
    EXPECT_STREQ("12", set.GetValue("B"));
    EXPECT_STREQ("1", set.GetValue("A"));
}

TEST(AttributeVariables, ExpandAttributeVariablesWithin_RefusesAResultLongerThanTheBound)
{
    CNamedAttributes variables;
    variables.SetValue("X", "123");
    variables.SetValue("BIG", std::string(1000, 'b').c_str());
    // The bound applies to the finished text: "ab$X$cd" becomes 2 + 3 + 2 = 7 characters, so 6 is
    // refused and 7 accepted. A refusal leaves the text wholly unexpanded, as with "$BIG$$BIG$" at
    // 1999, where the first value alone would have fitted. With nothing to expand the bound is not
    // applied, so even 0 is accepted.
    const struct
    {
        const char* text;
        int maxLength;
        EVariableExpansion expected;
        std::string result;
    } cases[] = {
        {"ab$X$", 5, kVariablesExpanded, "ab123"},
        {"ab$X$", 4, kExpansionTooLong, "ab$X$"},
        {"ab$X$cd", 6, kExpansionTooLong, "ab$X$cd"}, // the tail after the last name counts too
        {"ab$X$cd", 7, kVariablesExpanded, "ab123cd"},
        {"$BIG$$BIG$", 1999, kExpansionTooLong, "$BIG$$BIG$"},
        {"$BIG$$BIG$", 2000, kVariablesExpanded, std::string(2000, 'b')},
        {"no names", 0, kNothingExpanded, "no names"},
        {"$Y$ unknown", 0, kNothingExpanded, "$Y$ unknown"},
    };
    for (const auto& c : cases)
    {
        CCharString text(c.text);
        EXPECT_EQ(c.expected, ExpandAttributeVariablesWithin(variables, text, '$', c.maxLength))
            << c.text << " within " << c.maxLength;
        EXPECT_EQ(c.result, text.GetString()) << c.text << " within " << c.maxLength;
    }
}
