/*
 * Checks which arguments OpenWithApplication passes to the document opener and what result it
 * returns. SetUp writes a shell script into a temporary folder and installs it as the opener, the
 * script records its arguments in a file, and Arguments() reads that file back. The installed
 * opener is a setting outside the fixture, so TearDown clears it again.
 */
#include "Zolva/Core/System/OpenWithApplication.h"

#include "Support/TemporaryFolder.h"

#include <CocoaStandIn/ApplicationSettings.h>
#include <CocoaStandIn/Settings.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Zolva::System::OpenWithApplication;

// The document opener is replaced by a script that writes its arguments, one per line, to a file; the real
// opener is never started.
class OpenWithApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Script = m_Folder / "opener";
        m_Output = m_Folder / "arguments";
        // The script empties the output file before its loop, so a run without arguments leaves an
        // empty file and is told apart from no run at all. The stream is a temporary that closes
        // at the end of this statement; a script still open for writing could fail to start.
        std::ofstream(m_Script) << "#!/bin/sh\n"
                                   ": > \""
                                << m_Output
                                << "\"\n"
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                                << m_Output << "\"; done\n";
        ASSERT_EQ(0, chmod(m_Script.c_str(), 0700));
        CocoaStandInSetDocumentOpener(m_Script.c_str());
    }
    void TearDown() override { CocoaStandInSetDocumentOpener(nullptr); }

    // The arguments of the last run, or {"<not run>"}.
    std::vector<std::string> Arguments() const
    {
        std::ifstream file(m_Output);
        if (!file)
            return {"<not run>"};
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    TemporaryFolder m_Folder;
    std::string m_Script;
    std::string m_Output;
};

TEST_F(OpenWithApplicationTest, Arguments_SelectRevealApplicationOrDefault)
{
    struct Case
    {
        const char* path;
        const char* application;
        std::vector<std::string> arguments;
    };
    // With a path, "Finder" means reveal (-R); without one it is an ordinary application name and
    // goes through -a. A path with a leading dash gets "./" in front, so "-rf" arrives as "./-rf"
    // and cannot be read as an option.
    const Case cases[] = {
        {"/x/file.preset", nullptr, {"/x/file.preset"}},
        {"/x/file.preset", "", {"/x/file.preset"}},
        {"/x/file.preset", "Finder", {"-R", "/x/file.preset"}},
        {"/x/file.preset", "TextEdit", {"-a", "TextEdit", "/x/file.preset"}},
        {"", "TextEdit", {"-a", "TextEdit"}},
        {nullptr, "Finder", {"-a", "Finder"}},
        {"-rf", nullptr, {"./-rf"}},
        {"--help", "Finder", {"-R", "./--help"}},
        {"a b;$(touch injected)", nullptr, {"a b;$(touch injected)"}},
    };
    for (const Case& c : cases)
    {
        // Without this, a case whose opener never ran would be compared with the arguments of the
        // case before it.
        unlink(m_Output.c_str());
        EXPECT_TRUE(OpenWithApplication(c.path, c.application)) << (c.path ? c.path : "<null>");
        EXPECT_EQ(c.arguments, Arguments()) << (c.path ? c.path : "<null>");
    }
    // Had a shell expanded the last path, its touch would have left this file in the working
    // directory; the temporary folder is checked as well.
    EXPECT_NE(0, access("injected", F_OK));
    EXPECT_NE(0, access((m_Folder / "injected").c_str(), F_OK));
}

TEST_F(OpenWithApplicationTest, NothingToOpen_FailsWithoutRunningTheOpener)
{
    EXPECT_FALSE(OpenWithApplication(nullptr, nullptr));
    EXPECT_FALSE(OpenWithApplication("", ""));
    EXPECT_EQ(std::vector<std::string>{"<not run>"}, Arguments());
}

TEST_F(OpenWithApplicationTest, FailingOrMissingOpener_Fails)
{
    // This opener starts but exits with a non-zero status, which has to count as failure just like
    // an opener that cannot be started.
    CocoaStandInSetDocumentOpener("/bin/false");
    EXPECT_FALSE(OpenWithApplication("/x", nullptr));
    CocoaStandInSetDocumentOpener((m_Folder / "no-such-opener").c_str());
    EXPECT_FALSE(OpenWithApplication("/x", nullptr));
    CocoaStandInSetDocumentOpener("/bin/true");
    EXPECT_TRUE(OpenWithApplication("/x", "Finder"));
}

} // namespace
