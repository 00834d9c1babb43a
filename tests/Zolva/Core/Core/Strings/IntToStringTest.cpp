/*
 * Checks that an int becomes plain decimal text in a string, whatever the global locale is, and
 * that the shrink flag decides whether the string keeps its larger buffer.
 */
#include "Zolva/Core/Core/Strings/IntToString.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>

using namespace Zolva::Core;

namespace {

// Groups digits by three with a comma, as some user locales do.
class CGroupingPunct : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a grouping global locale for the length of a test.
class CGlobalLocaleScope
{
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor to put
    // back. The new locale owns the facet and deletes it.
    CGlobalLocaleScope() : m_Previous(std::locale::global(std::locale(std::locale::classic(), new CGroupingPunct)))
    {
    }
    ~CGlobalLocaleScope() { std::locale::global(m_Previous); }

private:
    std::locale m_Previous;
};

} // namespace

TEST(IntToString, WritesPlainDecimalText)
{
    // INT_MIN has no positive counterpart in int, so negating it before writing the digits would
    // overflow.
    struct Case
    {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {1234567, "1234567"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    // A conversion that followed this locale would write 1234567 as "1,234,567".
    CGlobalLocaleScope grouping;
    for (const Case& c : cases)
    {
        // The string starts with other text to show that the result replaces it and is not
        // appended.
        CCharString out("previous");
        IntToString(c.value, out);
        EXPECT_STREQ(c.text, out.GetString()) << c.value;
    }
}

TEST(IntToString, ShrinkFlagGovernsCapacity)
{
    CCharString kept("a text long enough for a bigger buffer");
    const int capacity = kept.GetCapacity();
    IntToString(12, kept, false);
    EXPECT_STREQ("12", kept.GetString());
    EXPECT_EQ(capacity, kept.GetCapacity());

    CCharString shrunk("a text long enough for a bigger buffer");
    IntToString(12, shrunk);
    EXPECT_EQ(4, shrunk.GetCapacity());
}
