// The path and file-type rules the built-in actions share.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

#include "Zolva/Core/System/CFilePath.h"

#include <gtest/gtest.h>

#include <string>

namespace Rules = Zolva::AppEngine::BuiltInActionRules;
using Zolva::Core::CCharString;
using Zolva::System::CFilePath;

// Each row goes through both rule functions. ResolveInsideRoot gives the yes or no together with
// the cleaned path, and LiesInsideRoot must give the same yes or no for the same input.
TEST(BuiltInActionRules, APathFromAStringIsUsedOnlyInsideTheRootAndWithDotDotResolved)
{
    struct Case
    {
        const char* m_Path;
        const char* m_Root;
        const char* m_Resolved; // null: refused
    };
    // "a/../../b.xml" climbs from "/R/a" past "/R" and is refused, while "a/../b.xml" stays inside
    // and becomes "/R/b.xml". "/R2" shares its first characters with "/R" but is another
    // component. With an empty root even a plain relative name is refused.
    const Case cases[] = {
        {"a/b.xml", "/R", "/R/a/b.xml"},
        {"a/../b.xml", "/R", "/R/b.xml"},
        {"/R/a//b.xml", "/R/", "/R/a/b.xml"},
        {"", "/R", "/R"},
        {"/R", "/R", "/R"},
        {"..", "/R", nullptr},
        {"a/../../b.xml", "/R", nullptr},
        {"/R2/b.xml", "/R", nullptr},
        {"/r/b.xml", "/R", nullptr},
        {"/etc/passwd", "/R", nullptr},
        {"b.xml", "", nullptr},
        {nullptr, "/R", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Path ? c.m_Path : "(null)") + " in " + c.m_Root);
        CFilePath resolved;
        const bool inside = Rules::ResolveInsideRoot(c.m_Path, CCharString(c.m_Root), resolved);
        EXPECT_EQ(c.m_Resolved != nullptr, inside);
        EXPECT_EQ(inside, Rules::LiesInsideRoot(c.m_Path, CCharString(c.m_Root)));
        // After a refusal the content of resolved is not checked, so callers must go by the return
        // value.
        if (inside)
        {
            EXPECT_STREQ(c.m_Resolved, resolved.GetString());
        }
    }
}

TEST(BuiltInActionRules, AbsoluteAndRelativeToTheRoot)
{
    struct Case
    {
        const char* m_Path;
        const char* m_Root;
        const char* m_Absolute;
        const char* m_Relative;
    };
    // A path outside the root stays absolute in both directions. The empty path becomes "/R/"
    // here, with the slash, whereas ResolveInsideRoot gives "/R".
    const Case cases[] = {
        {"x/y.preset", "/R", "/R/x/y.preset", "x/y.preset"},
        {"/R/x/y.preset", "/R", "/R/x/y.preset", "x/y.preset"},
        {"/R2/y.preset", "/R", "/R2/y.preset", "/R2/y.preset"},
        {"x\\\\y", "", "x/y", "x/y"},
        {"", "/R", "/R/", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Path) + " against " + c.m_Root);
        CFilePath absolute(c.m_Path);
        Rules::MakeAbsoluteToRoot(absolute, CCharString(c.m_Root));
        EXPECT_STREQ(c.m_Absolute, absolute.GetString());
        // Both functions change their argument in place, so the second one needs a fresh copy of
        // the input.
        CFilePath relative(c.m_Path);
        Rules::MakeRelativeToRoot(relative, CCharString(c.m_Root));
        EXPECT_STREQ(c.m_Relative, relative.GetString());
    }
}

TEST(BuiltInActionRules, TheDefaultExtensionIsTheFirstFileTypeUnlessItAllowsEveryType)
{
    // Only the part before the first semicolon counts: ";*.xml" starts with an empty entry and
    // gives no extension, although "*.xml" follows.
    const std::pair<const char*, const char*> cases[] = {
        {"*.preset", "preset"}, {"*.preset;*.xml", "preset"}, {"*", ""},       {"", ""},
        {"*.*", ""},            {";*.xml", ""},               {"preset", "preset"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.second), Rules::GetDefaultExtension(CCharString(c.first)).GetString()) << c.first;
}
