#include "RTASHost/CReplacingFile.h"

#include "Support/FolderEntries.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using RTASHost::CReplacingFile;

std::string Content(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

class CReplacingFileTest : public ::testing::Test
{
protected:
    TemporaryFolder m_Folder;
};

TEST_F(CReplacingFileTest, Commit_ReplacesTheTargetWhole)
{
    Put(m_Folder / "target", "old content");
    ASSERT_EQ(0, chmod((m_Folder / "target").c_str(), 0640));
    CReplacingFile file;
    ASSERT_TRUE(file.Open(m_Folder / "target")) << file.GetError();
    // Until the commit the target is as it was, and the new content waits in a hidden file beside it.
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ("old content", Content(m_Folder / "target"));
    EXPECT_EQ(2u, FolderEntries(m_Folder.Path()).size());
    EXPECT_EQ(m_Folder.Path() + "/.target.", file.GetTemporaryPath().substr(0, m_Folder.Path().size() + 9));
    ASSERT_TRUE(file.Commit()) << file.GetError();
    EXPECT_EQ("new", Content(m_Folder / "target"));
    EXPECT_EQ(std::vector<std::string>{"target"}, FolderEntries(m_Folder.Path()));
    struct stat status;
    ASSERT_EQ(0, stat((m_Folder / "target").c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
}

TEST_F(CReplacingFileTest, ANewFileGetsTheModeTheUmaskAllows)
{
    const mode_t mask = umask(022);
    CReplacingFile file;
    ASSERT_TRUE(file.Open(m_Folder / "new"));
    ASSERT_TRUE(file.Write("x", 1));
    ASSERT_TRUE(file.Commit());
    umask(mask);
    struct stat status;
    ASSERT_EQ(0, stat((m_Folder / "new").c_str(), &status));
    EXPECT_EQ(0644u, status.st_mode & 07777);
}

// Abandoning, or dropping the object without a commit (as a failed run does), leaves the target untouched and
// nothing beside it.
TEST_F(CReplacingFileTest, WithoutACommitTheTargetStaysAsItWas)
{
    Put(m_Folder / "target", "old");
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Open(m_Folder / "target"));
        ASSERT_TRUE(file.Write("partial", 7));
    }
    EXPECT_EQ("old", Content(m_Folder / "target"));
    EXPECT_EQ(std::vector<std::string>{"target"}, FolderEntries(m_Folder.Path()));
    CReplacingFile file;
    ASSERT_TRUE(file.Open(m_Folder / "other"));
    file.Abandon();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(std::vector<std::string>{"target"}, FolderEntries(m_Folder.Path()));
}

TEST_F(CReplacingFileTest, ASymbolicLinkIsWrittenThrough)
{
    ASSERT_EQ(0, mkdir((m_Folder / "real").c_str(), 0755));
    Put(m_Folder / "real/target", "old");
    ASSERT_EQ(0, symlink("real/target", (m_Folder / "link").c_str()));
    CReplacingFile file;
    ASSERT_TRUE(file.Open(m_Folder / "link")) << file.GetError();
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit());
    struct stat status;
    ASSERT_EQ(0, lstat((m_Folder / "link").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ("new", Content(m_Folder / "real/target"));
    EXPECT_EQ(std::vector<std::string>{"target"}, FolderEntries(m_Folder / "real"));
}

TEST_F(CReplacingFileTest, TargetsThatCannotBeReplacedAreRefusedAtOpen)
{
    ASSERT_EQ(0, mkdir((m_Folder / "folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((m_Folder / "fifo").c_str(), 0644));
    const struct
    {
        std::string m_Path;
        const char* m_Why;
    } cases[] = {
        {m_Folder / "folder", "it is a folder"},
        {m_Folder.Path() + "/", "it is a folder"},
        {m_Folder / "fifo", "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {m_Folder / "missing/file", "No such file or directory"},
        {"", "no file name"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_Path);
        CReplacingFile file;
        EXPECT_FALSE(file.Open(test.m_Path));
        EXPECT_EQ("cannot write " + test.m_Path + ": " + test.m_Why, file.GetError());
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ((std::vector<std::string>{"fifo", "folder"}), FolderEntries(m_Folder.Path()));
}

// For a program that must end at once: every temporary file still open goes, the targets stay as they were, and
// files committed or abandoned before are not touched.
TEST_F(CReplacingFileTest, RemoveAllTemporaries_LeavesOnlyTheTargets)
{
    Put(m_Folder / "a", "old a");
    CReplacingFile committed, abandoned, first, second;
    ASSERT_TRUE(committed.Open(m_Folder / "c") && committed.Write("c", 1) && committed.Commit());
    ASSERT_TRUE(abandoned.Open(m_Folder / "d"));
    abandoned.Abandon();
    ASSERT_TRUE(first.Open(m_Folder / "a") && first.Write("new a", 5));
    ASSERT_TRUE(second.Open(m_Folder / "b"));
    EXPECT_EQ(4u, FolderEntries(m_Folder.Path()).size());
    CReplacingFile::RemoveAllTemporaries();
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), FolderEntries(m_Folder.Path()));
    EXPECT_EQ("old a", Content(m_Folder / "a"));
    EXPECT_EQ("c", Content(m_Folder / "c"));
    // A file reopened afterwards is listed again.
    ASSERT_TRUE(second.Open(m_Folder / "b"));
    CReplacingFile::RemoveAllTemporaries();
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), FolderEntries(m_Folder.Path()));
}

// The table of temporaries has a fixed size: a file that would not fit in it is refused at its opening (it would
// otherwise be left behind by a program that must end at once), and its place is free again once a file closes.
TEST_F(CReplacingFileTest, OpenRefusesAFileBeyondTheTableOfTemporaries)
{
    std::vector<CReplacingFile> files(64);
    for (size_t i = 0; i < files.size(); ++i)
        ASSERT_TRUE(files[i].Open(m_Folder / std::to_string(i))) << i << ": " << files[i].GetError();
    CReplacingFile beyond;
    EXPECT_FALSE(beyond.Open(m_Folder / "beyond"));
    EXPECT_EQ("cannot write " + (m_Folder / "beyond") + ": too many files are being written at once (64)",
              beyond.GetError());
    EXPECT_EQ(64u, FolderEntries(m_Folder.Path()).size());
    files[7].Abandon();
    EXPECT_TRUE(beyond.Open(m_Folder / "beyond")) << beyond.GetError();
    CReplacingFile::RemoveAllTemporaries();
    EXPECT_EQ(std::vector<std::string>(), FolderEntries(m_Folder.Path()));
}

// The file a write replaces: the path itself, or where its symbolic links lead, relative to each link's folder.
TEST_F(CReplacingFileTest, TargetOf_FollowsSymbolicLinks)
{
    ASSERT_EQ(0, mkdir((m_Folder / "sub").c_str(), 0755));
    ASSERT_EQ(0, symlink("sub/next", (m_Folder / "first").c_str()));
    ASSERT_EQ(0, symlink("../last", (m_Folder / "sub/next").c_str()));
    EXPECT_EQ(m_Folder / "sub/../last", CReplacingFile::TargetOf(m_Folder / "first"));
    EXPECT_EQ(m_Folder / "plain", CReplacingFile::TargetOf(m_Folder / "plain"));
}

} // namespace
