// The OpenUrl and OpenDirectory actions, with the stand-in's document opener replaced by a script that records its
// arguments; nothing is really opened.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Support/TemporaryFolder.h"

#include <CocoaStandIn/ApplicationSettings.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using namespace BuiltInActionTest;

namespace {

// Runs the open actions and compares the arguments that reach the document opener. SetUp installs
// a shell script as the opener, which appends its arguments and a closing "--" to a file. Opened
// reads that file and deletes it, so each call sees only the runs since the last one, and an empty
// list means that the opener was not started. OpenedByElement builds a new model for each element,
// while OpenedFor runs one model again with another value in its string. The opener is set outside
// the fixture, so TearDown has to reset it.
class OpenActionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Script = m_Folder / "opener";
        m_Output = m_Folder / "arguments";
        // Appending with ">>" keeps several runs between two reads. The quoted "$@" keeps an
        // argument with spaces on one line, and the "--" after printf stops it from taking the
        // dashes of the end mark as an option.
        std::ofstream(m_Script) << "#!/bin/sh\n"
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                                << m_Output << "\"; done\nprintf -- '--\\n' >> \"" << m_Output << "\"\n";
        // A file made by ofstream has no execute permission, and the script cannot be started
        // without it.
        ASSERT_EQ(0, chmod(m_Script.c_str(), 0700));
        CocoaStandInSetDocumentOpener(m_Script.c_str());
        ASSERT_EQ(0, mkdir((m_Folder / "docs").c_str(), 0700));
        std::ofstream(m_Folder / "docs/read.txt") << "text";
    }
    // googletest calls this even when an ASSERT in SetUp failed, so the script does not stay
    // installed for later tests.
    void TearDown() override { CocoaStandInSetDocumentOpener(nullptr); }

    // The arguments of every run since the last call, one line each, runs ended by "--".
    std::vector<std::string> Opened()
    {
        std::vector<std::string> lines;
        std::ifstream file(m_Output);
        // If the opener never ran there is no file, the first getline fails and the list stays
        // empty.
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        // The script creates the file again on its next run, so nothing is counted twice.
        unlink(m_Output.c_str());
        return lines;
    }

    // What an action element of the type with the attributes opens when it runs.
    std::vector<std::string> OpenedByElement(const std::string& type, const std::string& attributes)
    {
        SBuiltInModel m;
        // EXPECT is needed here because the ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(m.Load("<ACTION type='" + type + "' id='open' " + attributes + "/>", {"open"}));
        EXPECT_TRUE(m.Run("open"));
        return Opened();
    }

    // What the model's action "open" opens when it runs with its string "where" set to the value.
    std::vector<std::string> OpenedFor(SBuiltInModel& m, const std::string& value)
    {
        Objects::ICaptureString* where = m.String("where");
        if (!where)
        {
            ADD_FAILURE() << "no string \"where\"";
            return {};
        }
        where->SetValue(value.c_str());
        // Run must be true for a refused value too; a refusal shows only as an empty list.
        EXPECT_TRUE(m.Run("open"));
        return Opened();
    }

    TemporaryFolder m_Folder;
    std::string m_Script;
    std::string m_Output;
};

} // namespace

TEST_F(OpenActionsTest, OpenUrl_OpensTheUrlWithTheElementsApplication)
{
    struct Case
    {
        std::string m_Attributes;
        std::vector<std::string> m_Opened;
    };
    const std::string root = m_Folder.Path();
    const Case cases[] = {
        {"url='https://example.com/a?b=c'", {"https://example.com/a?b=c", "--"}},
        // With a root path the text is a path against it.
        {"url='https://example.com' root_path='" + root + "'", {root + "/https:/example.com", "--"}},
        {"url='docs//read.txt' root_path='" + root + "'", {root + "/docs/read.txt", "--"}},
        {"url='/x/y' application='Finder'", {"-R", "/x/y", "--"}},
        {"url='/x/y' application='TextEdit'", {"-a", "TextEdit", "/x/y", "--"}},
        {"application='TextEdit'", {"-a", "TextEdit", "--"}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Attributes);
        EXPECT_EQ(c.m_Opened, OpenedByElement("OpenUrl", c.m_Attributes));
    }
}

TEST_F(OpenActionsTest, OpenUrl_AStringOpensOnlyAWebAddressOrAPathInsideTheRoot)
{
    // The root is the subfolder, so "../opener" names a file that exists just outside it and is
    // refused for its place, not for being absent.
    const std::string root = m_Folder / "docs";
    struct Case
    {
        std::string m_Value;
        std::vector<std::string> m_Opened;
    };
    // With a root even a web address is taken as a path below it. The value made of the root and
    // "2/x" begins with the root's characters but lies in a neighbouring folder, so comparing the
    // beginnings alone would not be enough.
    const Case cases[] = {
        {"http://example.com", {root + "/http:/example.com", "--"}},
        {"mailto:someone@example.com", {root + "/mailto:someone@example.com", "--"}},
        {"read.txt", {root + "/read.txt", "--"}},
        {root + "/read.txt", {root + "/read.txt", "--"}},
        // Outside the root, or leaving it.
        {"../opener", {}},
        {"/bin/sh", {}},
        {root + "2/x", {}},
        {"", {}},
    };
    SBuiltInModel m;
    // Once url_string_id names a string, the fixed url is not used, not even when the string is
    // empty.
    ASSERT_TRUE(m.Load("<STRING id='where'/><STRING id='app' default='Terminal'/>"
                       "<ACTION type='OpenUrl' id='open' url='https://kept.example' url_string_id='where' "
                       "application_string_id='app' root_path='" +
                           root + "'/>",
                       {"open"}));
    EXPECT_TRUE(m.Errors().empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        // The application string never chooses the application.
        EXPECT_EQ(c.m_Opened, OpenedFor(m, c.m_Value));
    }

    // Without a root path only web addresses open, unchanged.
    SBuiltInModel plain;
    ASSERT_TRUE(plain.Load("<STRING id='where'/><ACTION type='OpenUrl' id='open' url_string_id='where'/>", {"open"}));
    // The scheme is recognised in capitals too, and the address is passed on without changing its
    // case.
    for (const Case& c : {Case{"https://example.com/x", {"https://example.com/x", "--"}}, Case{"/bin/sh", {}},
                          Case{"HTTPS://EXAMPLE.COM", {"HTTPS://EXAMPLE.COM", "--"}}})
    {
        SCOPED_TRACE(c.m_Value);
        EXPECT_EQ(c.m_Opened, OpenedFor(plain, c.m_Value));
    }
}

TEST_F(OpenActionsTest, OpenUrl_AMissingStringIsReportedAndTheLinkSucceeds)
{
    SBuiltInModel m;
    ASSERT_TRUE(m.Load("<PARAM id='p'/><ACTION type='OpenUrl' id='open' url='https://example.com' "
                       "url_string_id='nothing' "
                       "application_string_id='p'/>",
                       {"open", "p"}));
    // The url string is reported before the application string, and the order matters because the
    // whole list is compared.
    EXPECT_EQ((std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "p: Unknown string identifier (wrong object type)."}),
              m.Errors());
    ASSERT_TRUE(m.Run("open"));
    // With neither string linked, the fixed url opens and no application is passed.
    EXPECT_EQ((std::vector<std::string>{"https://example.com", "--"}), Opened());
}

TEST_F(OpenActionsTest, OpenDirectory_OpensAFolderOrTheFolderOfAFile)
{
    const std::string root = m_Folder.Path();
    struct Case
    {
        std::string m_Attributes;
        std::vector<std::string> m_Opened;
    };
    // A path to a file gives its folder, and a path to a folder gives that folder itself. Without
    // a root an empty url opens nothing.
    const Case cases[] = {
        {"url='docs/read.txt' root_path='" + root + "'", {root + "/docs", "--"}},
        {"url='docs' root_path='" + root + "'", {root + "/docs", "--"}},
        {"url='" + root + "/docs/read.txt'", {root + "/docs", "--"}},
        {"url=''", {}},
        // The empty path taken against the root is the root.
        {"root_path='" + root + "'", {root + "/", "--"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Attributes);
        EXPECT_EQ(c.m_Opened, OpenedByElement("OpenDirectory", c.m_Attributes));
    }
}

TEST_F(OpenActionsTest, OpenDirectory_AStringOpensOnlyInsideTheRoot)
{
    const std::string root = m_Folder.Path();
    SBuiltInModel m;
    // Unlike OpenUrl, this action opens something for an empty string, namely the root.
    ASSERT_TRUE(m.Load("<STRING id='where'/><ACTION type='OpenDirectory' id='open' url_string_id='where' "
                       "root_path='" + root + "'/>",
                       {"open"}));
    struct Case
    {
        std::string m_Value;
        std::vector<std::string> m_Opened;
    };
    // The empty value is the root itself, which counts as inside.
    for (const Case& c : {Case{"docs/read.txt", {root + "/docs", "--"}}, Case{"/usr/bin", {}},
                          Case{"docs/../../x", {}}, Case{"", {root, "--"}}, Case{root + "/", {root, "--"}}})
    {
        SCOPED_TRACE(c.m_Value);
        // "docs/../../x" ends one level above the root and is refused. The root comes back without
        // a final slash, both for the empty value and for the root written with one, whereas an
        // element without a url gives it with the slash.
        EXPECT_EQ(c.m_Opened, OpenedFor(m, c.m_Value));
    }
}
