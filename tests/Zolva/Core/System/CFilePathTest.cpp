/*
 * Tests CFilePath in two halves: operations on the text of a path, and static operations on real
 * files and folders. The text tests mostly run tables of cases, building a path, applying the
 * operation and comparing what is left. The file tests use a fixture with a temporary folder for
 * each test and small helpers to write, read and list entries there. Many of them check the
 * entries left on disk as well as the answer, so a stray temporary file or a half-made copy shows
 * up.
 */
#include "Zolva/Core/System/CFilePath.h"

#include "Support/SmallStackThread.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using Zolva::System::CFilePath;

// A string returned by a CFilePath query, freed by the test.
std::string Take(char* text)
{
    // The array form of unique_ptr matches a buffer made with new[]. A null result becomes
    // "<null>", so it cannot pass for an empty string in a comparison.
    std::unique_ptr<char[]> owner(text);
    return text ? std::string(text) : std::string("<null>");
}

struct TextCase
{
    const char* path;
    const char* expected;
};

// Runs an operation that changes the path in place over every case.
template <std::size_t N, class Operation>
void ExpectTextCases(const TextCase (&cases)[N], Operation operation)
{
    // Each case gets a fresh path, so one operation cannot affect the next.
    for (const TextCase& c : cases)
    {
        CFilePath path(c.path);
        operation(path);
        EXPECT_STREQ(c.expected, path.GetString()) << c.path;
    }
}

TEST(CFilePath, Normalize_ForwardSlashesAndSingleSeparators)
{
    // Backslashes become slashes and runs of separators shrink to one, also at the start:
    // "\\server\x" gives "/server/x". Components "." and ".." stay, and a trailing separator is
    // kept.
    const TextCase cases[] = {
        {"a\\b", "a/b"},           {"dir\\sub\\\\file", "dir/sub/file"}, {"//a///b//", "/a/b/"},
        {"a/./b/../c", "a/./b/../c"}, {"/", "/"},                       {"", ""},
        {"plain", "plain"},        {"\\\\server\\x", "/server/x"},
    };
    ExpectTextCases(cases, [](CFilePath& path) { path.Normalize(); });
    // ToForwardSlashes changes the character only, so the doubled separator survives, unlike with
    // Normalize.
    CFilePath slashes("a\\\\b");
    slashes.ToForwardSlashes();
    EXPECT_STREQ("a//b", slashes.GetString());
}

TEST(CFilePath, GoUp_GivesTheParent)
{
    // Trailing "." components are dropped before the parent is taken: "a/b/./." becomes "a/b" and
    // then "a". Where no parent can be cut off, ".." is added instead, as in "a" to "a/..", and
    // the root stays the root. A trailing separator on an absolute path is kept: "/a/b/" gives
    // "/a/". Separators are normalized on the way, so "a//b\c" gives "a/b".
    const TextCase cases[] = {
        {"/a/b/c", "/a/b"}, {"/a/b/", "/a/"}, {"/a/", "/"},        {"/", "/"},         {"/a", "/a/.."},
        {"a/b", "a"},       {"a", "a/.."},    {"a/", "a/.."},      {"a/..", "a/../.."}, {"a/.", "a/.."},
        {".", ".."},        {"", ".."},       {"a//b\\c", "a/b"},  {"/.", "/"},        {"a/./", "a/.."},
        {"/a/b/./././", "/a/"}, {"a/b/./.", "a"},
    };
    ExpectTextCases(cases, [](CFilePath& path) { path.GoUp(); });
}

TEST(CFilePath, GoUp_OverManyDotComponentsTakesOnePass)
{
    // 32,768 "." components: one pass per component made this take tens of seconds under the sanitizers; a
    // single pass takes milliseconds, so the test's time limit shows a relapse.
    std::string text = "/a/b";
    for (int i = 0; i < 32768; ++i)
        text += "/.";
    CFilePath path(text.c_str());
    // A steady clock measures GoUp alone, without the building of the text above.
    const auto start = std::chrono::steady_clock::now();
    path.GoUp();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_STREQ("/a", path.GetString());
    EXPECT_LT(seconds, 5.0);
}

TEST(CFilePath, Components_AreCutFromTheText)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* extension;
        const char* last;
        const char* name;
    };
    // The extension runs from the last dot of the whole text, so "/a.b/c" answers ".b/c", while
    // the name without extension looks only at the last component and stays "c". The last
    // component ignores trailing separators, but the folder keeps them: "/a/b/" gives "b" and
    // "/a/b/". A name that starts with its only dot is all extension and has an empty name.
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b/", ".txt", "c.txt", "c"},
        {"c.txt", "", ".txt", "c.txt", "c"},
        {"/a/b.tar.gz", "/a/", ".gz", "b.tar.gz", "b.tar"},
        {"/a/b", "/a/", "", "b", "b"},
        {"/a.b/c", "/a.b/", ".b/c", "c", "c"},
        {"/x/My.Preset.preset", "/x/", ".preset", "My.Preset.preset", "My.Preset"},
        {"/a/b/", "/a/b/", "", "b", "b"},
        {"a/", "a/", "", "a", "a"},
        {"/", "/", "", "", ""},
        {"//", "//", "", "", ""},
        {"", "", "", "", ""},
        {"/a/.hidden", "/a/", ".hidden", ".hidden", ""},
    };
    for (const Case& c : cases)
    {
        const CFilePath path(c.path);
        EXPECT_EQ(c.folder, Take(path.GetFolderPath())) << c.path;
        EXPECT_EQ(c.extension, Take(path.GetExtension())) << c.path;
        EXPECT_EQ(c.last, Take(path.GetLastComponent())) << c.path;
        EXPECT_EQ(c.name, Take(path.GetFileNameWithoutExtension())) << c.path;
    }
}

TEST(CFilePath, Separators_AreAddedAndRemovedAtTheEnd)
{
    struct Case
    {
        const char* path;
        const char* appended;
        const char* withSeparator;
        const char* withoutSeparators;
    };
    // An empty path stays empty when a separator is added, since "/" would turn it into the root.
    // An existing run of separators is not shortened by adding or appending, but removal takes the
    // whole run, even for "/", which becomes empty.
    const Case cases[] = {
        {"", "b", "", ""},           {"a/", "a/b", "a/", "a"},       {"a", "a/b", "a/", "a"},
        {"/", "/b", "/", ""},        {"/x///", "/x///b", "/x///", "/x"},
    };
    for (const Case& c : cases)
    {
        CFilePath appended(c.path);
        appended.AppendComponent("b");
        EXPECT_STREQ(c.appended, appended.GetString()) << c.path;
        CFilePath with(c.path);
        with.AddTrailingSeparator();
        EXPECT_STREQ(c.withSeparator, with.GetString()) << c.path;
        CFilePath without(c.path);
        without.RemoveTrailingSeparators();
        EXPECT_STREQ(c.withoutSeparators, without.GetString()) << c.path;
    }
}

TEST(CFilePath, InsertBeforeExtension_UsesTheLastDotOfTheWholeText)
{
    // In "/a.b/c" the last dot is in the folder name, so the text goes in there. Without a dot the
    // path is left unchanged.
    const TextCase cases[] = {
        {"/skins/main.xml", "/skins/main@2x.xml"},
        {"/a.b/c", "/a@2x.b/c"},
        {"/skins/main", "/skins/main"},
    };
    ExpectTextCases(cases, [](CFilePath& path) { path.InsertBeforeExtension("@2x"); });
}

// A path, a base folder, what the operation on the two answers and the path it leaves.
struct BaseCase
{
    const char* path;
    const char* base;
    bool result;
    const char* expected;
};

// Runs the operation (path, base) -> bool over every case.
template <std::size_t N, class Operation>
void ExpectBaseCases(const BaseCase (&cases)[N], Operation operation)
{
    // The path is compared after a refusal too: where the result is false, the expected text is
    // the unchanged input.
    for (const BaseCase& c : cases)
    {
        CFilePath path(c.path);
        EXPECT_EQ(c.result, operation(path, c.base)) << c.path << " / " << c.base;
        EXPECT_STREQ(c.expected, path.GetString()) << c.path << " / " << c.base;
    }
}

TEST(CFilePath, MakeAbsolute_PrefixesRelativePathsOnly)
{
    // False means that the path was already absolute and was not touched. The base is normalized
    // and joined with one separator, while the path keeps its own text: "//a\b" and "x//y" give
    // "/a/b/x//y". An empty base answers true but leaves "x" relative.
    const BaseCase cases[] = {
        {"x", "/a/", true, "/a/x"},
        {"../x", "/a", true, "/a/../x"},
        {"x//y", "//a\\b", true, "/a/b/x//y"},
        {"/x", "/a", false, "/x"},
        {"x", "", true, "x"},
    };
    ExpectBaseCases(cases, [](CFilePath& path, const char* base) {
        const bool result = path.MakeAbsolute(base);
        // Checked after each case, including the one that stays relative, so IsAbsolute has to
        // agree with the first character.
        EXPECT_EQ(path.GetString()[0] == '/', path.IsAbsolute()) << path.GetString();
        return result;
    });
}

TEST(CFilePath, MakeRelativeTo_CutsTheBaseCaseSensitively)
{
    // The base must match whole components, so "/Users/A" is no base of "/Users/AB/x", and
    // something must remain after the cut, so a path equal to its base is refused. Doubled
    // separators and a trailing one on the base make no difference. An empty base cuts just the
    // leading separator.
    const BaseCase cases[] = {
        {"/Users/A/Presets/x.preset", "/Users/A", true, "Presets/x.preset"},
        {"/Users/A/Presets/x.preset", "/users/a", false, "/Users/A/Presets/x.preset"},
        {"//Users//A/x", "/Users/A/", true, "x"},
        {"/Users/A", "/Users/A", false, "/Users/A"},
        {"/Users/AB/x", "/Users/A", false, "/Users/AB/x"},
        {"/a/b", "", true, "a/b"},
        {"a\\b", "a", true, "b"},
        // "." and ".." are resolved on both sides before the comparison: no way out of the base through "..".
        {"/base/dir/../../etc/passwd", "/base/dir", false, "/base/dir/../../etc/passwd"},
        {"/base/dir/../dir2/x", "/base/dir", false, "/base/dir/../dir2/x"},
        {"/base/dir/sub/../x", "/base/dir", true, "x"},
        {"/base/dir/./a/./b", "/base/dir/.", true, "a/b"},
        {"/base/x", "/base/dir/..", true, "x"},
        {"/base/dir/..", "/base/dir", false, "/base/dir/.."},
        {"a/../../x", "a", false, "a/../../x"},
    };
    ExpectBaseCases(cases, [](CFilePath& path, const char* base) { return path.MakeRelativeTo(base); });
}

TEST(CFilePath, Text_IsNeverNullAndBuffersCanBeHandedOver)
{
    // A default path answers an empty string, not null.
    CFilePath path;
    EXPECT_STREQ("", path.GetString());
    EXPECT_FALSE(path.IsAbsolute());
    // Five characters and the terminator. Allocated with new[] because Attach hands the buffer
    // itself over to the path.
    char* buffer = new char[6];
    std::strcpy(buffer, "/tmp/");
    path.Attach(buffer);
    EXPECT_STREQ("/tmp/", path.GetString());
    CFilePath copy(path);
    // Detach passes the buffer to the caller, who frees it with delete[], and leaves the path
    // empty. The copy made before still has its text, so it does not share the buffer.
    char* detached = path.Detach();
    EXPECT_STREQ("/tmp/", detached);
    EXPECT_STREQ("", path.GetString());
    EXPECT_STREQ("/tmp/", copy.GetString());
    delete[] detached;
}

// File-system operations, each in a fresh temporary folder.
class CFilePathFiles : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_FALSE(m_Folder.Path().empty()); }

    std::string At(const char* name) const { return m_Folder / name; }

    static void Write(const std::string& path, const std::string& content, mode_t mode = 0644)
    {
        // The stream is a temporary, so the file is written and closed before chmod runs.
        std::ofstream(path, std::ios::binary) << content;
        // Set explicitly because the umask may take bits away from the mode a new file gets.
        chmod(path.c_str(), mode);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        // The file stream fails when it could not be opened; an empty file still gives an empty
        // string.
        return file ? content.str() : "<unreadable>";
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat status;
        // stat follows links, so this is the mode of the target. The mask drops the file type and
        // keeps the permission bits; 0 stands for an entry that could not be examined.
        return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
    }
    std::set<std::string> Names(const std::string& folder) const
    {
        std::set<std::string> names;
        // A folder that cannot be opened gives the same empty set as an empty one, so tests that
        // expect no names rely on the folder being there.
        if (DIR* dir = opendir(folder.c_str()))
        {
            while (const dirent* entry = readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.insert(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    TemporaryFolder m_Folder;
};

TEST_F(CFilePathFiles, ExistsAndIsDirectory_TellEntryKinds)
{
    Write(At("file"), "x");
    mkdir(At("folder").c_str(), 0700);
    // The target does not exist, which separates a check of the link itself from a check of what
    // it points to.
    symlink("missing-target", At("dangling").c_str());
    symlink("folder", At("link-to-folder").c_str());
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", At("socket").c_str());
    // Binding is what creates the socket entry in the folder; the descriptor stays open until the
    // end of the test.
    ASSERT_EQ(0, bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)));

    struct Case
    {
        const char* name;
        bool exists;
        bool isDirectory;
    };
    // Existence is judged by the entry itself, so a dangling link exists, while the folder check
    // follows links, so a link to a folder counts as one.
    const Case cases[] = {
        {"file", true, false},     {"folder", true, true},          {"socket", true, false},
        {"missing", false, false}, {"dangling", true, false},       {"link-to-folder", true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.exists, CFilePath::FileExists(At(c.name).c_str())) << c.name;
        EXPECT_EQ(c.isDirectory, CFilePath::IsDirectory(At(c.name).c_str())) << c.name;
    }
    EXPECT_FALSE(CFilePath::FileExists(nullptr));
    EXPECT_FALSE(CFilePath::IsDirectory(""));
    close(server);
}

TEST_F(CFilePathFiles, CreateFolderPath_CreatesEveryMissingLevelOwnerOnly)
{
    const std::string deepest = At("one/two/three");
    EXPECT_TRUE(CFilePath::CreateFolderPath(deepest.c_str()));
    const char* levels[] = {"one", "one/two", "one/two/three"};
    for (const char* level : levels)
    {
        EXPECT_TRUE(CFilePath::IsDirectory(At(level).c_str())) << level;
        EXPECT_EQ(0700u, Mode(At(level))) << level;
    }
    // A path that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(CFilePath::CreateFolderPath(deepest.c_str()));
    // Backslashes, doubled separators and a trailing one are accepted, and the folders made are x,
    // y and z.
    EXPECT_TRUE(CFilePath::CreateFolderPath((At("x\\y//z/")).c_str()));
    EXPECT_TRUE(CFilePath::IsDirectory(At("x/y/z").c_str()));
}

TEST_F(CFilePathFiles, CreateFolderPath_WorksLevelByLevelAsMkdirP)
{
    // "q/../q2" creates q and then q2 beside it.
    EXPECT_TRUE(CFilePath::CreateFolderPath(At("q/../q2").c_str()));
    EXPECT_TRUE(CFilePath::IsDirectory(At("q").c_str()));
    EXPECT_TRUE(CFilePath::IsDirectory(At("q2").c_str()));
    // Levels are made in the order of the text: r, then s inside it, then ".." leads back to r,
    // where t is made. Resolving the text first would leave out s.
    EXPECT_TRUE(CFilePath::CreateFolderPath(At("r/./s/../t/").c_str()));
    EXPECT_TRUE(CFilePath::IsDirectory(At("r/s").c_str()));
    EXPECT_TRUE(CFilePath::IsDirectory(At("r/t").c_str()));
    EXPECT_EQ(0700u, Mode(At("r/t")));
}

TEST_F(CFilePathFiles, CreateFolderPath_OfThousandsOfLevelsFitsASmallThreadStack)
{
    // 4,000 levels: more than the file system takes in one path, so the call fails, but on a 512 KB thread it
    // must fail by its result, not by running out of stack. A path just within the system's limit is created.
    std::string tooDeep = At("d");
    for (int i = 0; i < 4000; ++i)
        tooDeep += "/d";
    std::string deep = At("e");
    // Each step adds two characters and the loop stops before 4000, so the path ends with at most
    // 3,999 characters.
    while (deep.size() + 2 < 4000)
        deep += "/e";
    // Both start with the opposite of the expected answer, so a call that never ran cannot pass.
    bool tooDeepCreated = true;
    bool deepCreated = false;
    ASSERT_TRUE(SmallStackThread::Run([&] {
        tooDeepCreated = CFilePath::CreateFolderPath(tooDeep.c_str());
        deepCreated = CFilePath::CreateFolderPath(deep.c_str());
    }));
    EXPECT_FALSE(tooDeepCreated);
    EXPECT_TRUE(deepCreated);
    EXPECT_TRUE(CFilePath::IsDirectory(deep.c_str()));
}

TEST_F(CFilePathFiles, CreateFolderPath_FailsBelowAFileAndForRoots)
{
    Write(At("file"), "x");
    // "file" is a regular file, so no folder can be made below it.
    EXPECT_FALSE(CFilePath::CreateFolderPath(At("file/sub/deeper").c_str()));
    EXPECT_FALSE(CFilePath::CreateFolderPath(""));
    EXPECT_FALSE(CFilePath::CreateFolderPath(nullptr));
    EXPECT_TRUE(CFilePath::CreateFolder(At("single").c_str()));
    EXPECT_EQ(0700u, Mode(At("single")));
    EXPECT_TRUE(CFilePath::CreateFolder(At("file").c_str()));
    // CreateFolder makes a single level and does not add the missing parent, unlike
    // CreateFolderPath.
    EXPECT_FALSE(CFilePath::CreateFolder(At("missing/child").c_str()));
}

TEST_F(CFilePathFiles, CopyFile_CopiesBytesThroughATemporaryFile)
{
    std::string content(200000, '\0');
    // Since 7 and 256 share no factor, the bytes run through all 256 values, including zero, so
    // the copy has to go by length and not stop at a terminator.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    Write(At("source"), content, 0640);
    ASSERT_TRUE(CFilePath::CopyFile(At("source").c_str(), At("new").c_str()));
    EXPECT_EQ(content, Read(At("new")));
    // Holds when the copy has no bit outside 0640: the umask may remove permissions from a new
    // file, but none may be added to those of the source.
    EXPECT_EQ(0640u & Mode(At("new")), Mode(At("new")));

    Write(At("existing"), "old content that is longer", 0604);
    ASSERT_TRUE(CFilePath::CopyFile(At("source").c_str(), At("existing").c_str()));
    EXPECT_EQ(content, Read(At("existing")));
    // An existing destination keeps its own mode, 0604, instead of taking the 0640 of the source.
    EXPECT_EQ(0604u, Mode(At("existing")));
    // No other name may be present, so the temporary file is gone after a successful copy.
    EXPECT_EQ((std::set<std::string>{"existing", "new", "source"}), Names(m_Folder.Path()));
}

TEST_F(CFilePathFiles, CopyFile_OntoTheSameFileFailsAndKeepsIt)
{
    Write(At("file"), "precious");
    link(At("file").c_str(), At("hard").c_str());
    symlink("file", At("soft").c_str());
    // Three names for the same file: its own, a hard link and a symbolic link. Comparing the path
    // texts would catch only the first.
    const char* destinations[] = {"file", "hard", "soft"};
    for (const char* destination : destinations)
    {
        EXPECT_FALSE(CFilePath::CopyFile(At("file").c_str(), At(destination).c_str())) << destination;
        EXPECT_EQ("precious", Read(At("file"))) << destination;
    }
    EXPECT_EQ((std::set<std::string>{"file", "hard", "soft"}), Names(m_Folder.Path()));
}

TEST_F(CFilePathFiles, CopyFile_WritesThroughADestinationLink)
{
    Write(At("source"), "new");
    Write(At("target"), "old");
    symlink("target", At("link").c_str());
    ASSERT_TRUE(CFilePath::CopyFile(At("source").c_str(), At("link").c_str()));
    EXPECT_EQ("new", Read(At("target")));
    struct stat status;
    // lstat looks at the link itself, which shows that the copy went into its target and did not
    // replace it with a regular file.
    ASSERT_EQ(0, lstat(At("link").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(CFilePathFiles, CopyFile_FailuresLeaveTheDestinationAlone)
{
    Write(At("source"), "data");
    Write(At("kept"), "kept");
    mkdir(At("folder").c_str(), 0700);
    // Opening a pipe for reading normally blocks until a writer opens it, so the kind of entry has
    // to be known without waiting.
    ASSERT_EQ(0, mkfifo(At("pipe").c_str(), 0600));
    struct Case
    {
        const char* source;
        const char* destination;
    };
    const Case cases[] = {
        {"missing", "kept"},         // no source
        {"folder", "kept"},          // a folder is not a file
        {"pipe", "kept"},            // nor a pipe (and opening it must not hang)
        {"source", "folder"},        // the destination is a folder
        {"source", "missing/kept"},  // the destination's folder does not exist
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CFilePath::CopyFile(At(c.source).c_str(), At(c.destination).c_str()))
            << c.source << " -> " << c.destination;
    EXPECT_EQ("kept", Read(At("kept")));
    // A folder as destination is refused; the file is not placed inside it under its own name.
    EXPECT_TRUE(Names(At("folder")).empty());
    // The failed copies leave no temporary file either.
    EXPECT_EQ((std::set<std::string>{"folder", "kept", "pipe", "source"}), Names(m_Folder.Path()));
    EXPECT_FALSE(CFilePath::CopyFile(nullptr, At("x").c_str()));
    EXPECT_FALSE(CFilePath::CopyFile(At("source").c_str(), ""));
}

TEST_F(CFilePathFiles, CopyFolder_CopiesTheTreeAndLinksAsLinks)
{
    CFilePath::CreateFolderPath(At("source/sub/deeper").c_str());
    Write(At("source/a.txt"), "a");
    Write(At("source/sub/b.txt"), "b");
    Write(At("source/sub/deeper/c.txt"), "c");
    Write(At("outside"), "outside");
    symlink(At("outside").c_str(), At("source/link").c_str());
    // This link points back to the folder being copied, so a copy that followed links would
    // descend into it again and again.
    symlink(At("source").c_str(), At("source/sub/loop").c_str());

    ASSERT_TRUE(CFilePath::CopyFolder(At("source").c_str(), At("copy").c_str()));
    EXPECT_EQ("a", Read(At("copy/a.txt")));
    EXPECT_EQ("b", Read(At("copy/sub/b.txt")));
    EXPECT_EQ("c", Read(At("copy/sub/deeper/c.txt")));
    EXPECT_EQ(0700u, Mode(At("copy/sub")));
    char target[4096] = {};
    // readlink writes no terminator, so the buffer is zeroed and its last byte is held back.
    ASSERT_GT(readlink(At("copy/link").c_str(), target, sizeof(target) - 1), 0);
    EXPECT_EQ(At("outside"), target);
    struct stat status;
    ASSERT_EQ(0, lstat(At("copy/sub/loop").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));

    // Copying again over the copy refreshes it.
    Write(At("source/a.txt"), "A");
    // The destination exists by now, so this run has to accept the folders and links already there
    // and overwrite the files.
    EXPECT_TRUE(CFilePath::CopyFolder(At("source").c_str(), At("copy").c_str()));
    EXPECT_EQ("A", Read(At("copy/a.txt")));
}

TEST_F(CFilePathFiles, CopyFolder_RefusesADestinationInsideTheSource)
{
    CFilePath::CreateFolderPath(At("source/sub").c_str());
    Write(At("source/a.txt"), "a");
    // "source/sub/../x" resolves to "source/x", which is inside the source as well, and the
    // trailing separator of "source/" must not hide that both are the same folder.
    const char* destinations[] = {"source", "source/", "source/inner", "source/sub/inner", "source/sub/../x"};
    for (const char* destination : destinations)
        EXPECT_FALSE(CFilePath::CopyFolder(At("source").c_str(), At(destination).c_str())) << destination;
    // The refusal has to come before anything is made: neither "inner" nor "x" may appear.
    EXPECT_EQ((std::set<std::string>{"a.txt", "sub"}), Names(At("source")));
    EXPECT_TRUE(Names(At("source/sub")).empty());
    // The text "alias/inner" does not start with the source path; only following the link shows
    // that it lies in source/sub.
    symlink("source/sub", At("alias").c_str());
    EXPECT_FALSE(CFilePath::CopyFolder(At("source").c_str(), At("alias/inner").c_str()));
    EXPECT_TRUE(Names(At("source/sub")).empty());
}

TEST_F(CFilePathFiles, CopyFolder_AFailedEntryDoesNotStopTheOthers)
{
    CFilePath::CreateFolderPath(At("source").c_str());
    // A pipe cannot be copied, so the call as a whole answers false, yet both regular files have
    // to arrive.
    ASSERT_EQ(0, mkfifo(At("source/pipe").c_str(), 0600));
    Write(At("source/a.txt"), "a");
    Write(At("source/z.txt"), "z");
    EXPECT_FALSE(CFilePath::CopyFolder(At("source").c_str(), At("copy").c_str()));
    EXPECT_EQ("a", Read(At("copy/a.txt")));
    EXPECT_EQ("z", Read(At("copy/z.txt")));
    Write(At("file"), "x");
    // Neither the source nor an existing destination may be a regular file.
    EXPECT_FALSE(CFilePath::CopyFolder(At("file").c_str(), At("copy2").c_str()));
    EXPECT_FALSE(CFilePath::CopyFolder(At("source").c_str(), At("file").c_str()));
}

TEST_F(CFilePathFiles, RemoveFile_RemovesFilesAndEmptyFolders)
{
    Write(At("file"), "x");
    // A folder with an entry in it is not removed; RemoveFile does not empty it first.
    CFilePath::CreateFolderPath(At("full/inner").c_str());
    CFilePath::CreateFolder(At("empty").c_str());
    EXPECT_TRUE(CFilePath::RemoveFile(At("file").c_str()));
    EXPECT_TRUE(CFilePath::RemoveFile(At("empty").c_str()));
    EXPECT_FALSE(CFilePath::RemoveFile(At("full").c_str()));
    EXPECT_FALSE(CFilePath::RemoveFile(At("missing").c_str()));
    EXPECT_FALSE(CFilePath::RemoveFile(nullptr));
    EXPECT_EQ((std::set<std::string>{"full"}), Names(m_Folder.Path()));
}

} // namespace

// A write killed before its rename leaves its temporary (".zolva-copy-<pid>-<n>") beside the target: the next
// write into that folder removes those whose process is gone, and leaves those of running processes (this one's,
// the first process's), files of other names and a folder named like a temporary.
TEST_F(CFilePathFiles, WriteFile_RemovesTheTemporariesOfWritesWhoseProcessIsGone)
{
    // A child that ends at once supplies a process number that was in use and is now free.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit leaves without running the exit handlers or flushing the buffers that the child
    // inherited from the test process.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its process number and would look like
    // a running process.
    ASSERT_EQ(child, waitpid(child, nullptr, 0));
    const std::string gone = ".zolva-copy-" + std::to_string(child) + "-0";
    const std::string own = ".zolva-copy-" + std::to_string(getpid()) + "-7";
    // Near misses: process 1 is running, "x" is no number, one name ends after the prefix, one
    // lacks the leading dot and one is unrelated.
    const char* kept[] = {".zolva-copy-1-3", ".zolva-copy-x-1", ".zolva-copy-", "zolva-copy-99999999-1", "notes.txt"};
    Write(At(gone.c_str()), "half a preset");
    Write(At(own.c_str()), "in progress");
    for (const char* name : kept)
        Write(At(name), "keep");
    // The process is gone here as well, so only the kind of entry keeps this one from being
    // removed.
    const std::string goneFolder = ".zolva-copy-" + std::to_string(child) + "-1";
    ASSERT_EQ(0, mkdir(At(goneFolder.c_str()).c_str(), 0700));

    const auto exists = [this](const std::string& name) {
        // lstat reports the entry itself without following a link.
        struct stat status;
        return lstat(At(name.c_str()).c_str(), &status) == 0;
    };
    // The length is passed separately: 3 bytes, without the terminator.
    ASSERT_TRUE(CFilePath::WriteFile(At("target.preset").c_str(), "new", 3));
    EXPECT_FALSE(exists(gone));
    EXPECT_TRUE(exists(own));
    for (const char* name : kept)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_TRUE(CFilePath::IsDirectory(At(goneFolder.c_str()).c_str()));
    EXPECT_EQ("new", Read(At("target.preset")));
}

namespace {

TEST(CFilePath, CanonicalPaths_FollowLinksAndDotsAndContainOnlyWhatLiesBelow)
{
    TemporaryFolder folder;
    Zolva::Core::CCharString root;
    // The temporary folder may itself lie behind a link, so the expected paths are built from its
    // canonical form.
    ASSERT_TRUE(CFilePath::GetCanonicalPath(folder.Path().c_str(), root));
    ASSERT_EQ(0, mkdir((folder / "skin").c_str(), 0700));
    ASSERT_EQ(0, mkdir((folder / "outside").c_str(), 0700));
    std::ofstream(folder / "skin/main.as") << "int a;";
    std::ofstream(folder / "outside/x.as") << "int a;";
    // Lies inside skin but points to its sibling, so a path through it looks contained until the
    // link is followed.
    ASSERT_EQ(0, symlink((folder / "outside").c_str(), (folder / "skin/link").c_str()));
    const std::string skin = std::string(root.GetString()) + "/skin";
    // The last column tells whether the canonical path lies in skin. The two paths that lead to
    // outside/x.as begin with skin as text but resolve beside it, and skin itself counts as
    // within.
    const struct
    {
        std::string path;
        bool resolves;
        std::string canonical;
        bool within;
    } cases[] = {
        {folder / "skin/main.as", true, skin + "/main.as", true},
        // ".." after a link climbs from the link's target.
        {folder / "skin/./link/../skin/main.as", true, skin + "/main.as", true},
        {folder / "skin/link/x.as", true, std::string(root.GetString()) + "/outside/x.as", false},
        {folder / "skin/../outside/x.as", true, std::string(root.GetString()) + "/outside/x.as", false},
        {folder / "skin", true, skin, true},
        {folder / "skin/missing.as", false, "", false},
        {"", false, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A known value, so that the case of a path that does not resolve can show that the output
        // is left alone.
        Zolva::Core::CCharString canonical("unchanged");
        EXPECT_EQ(c.resolves, CFilePath::GetCanonicalPath(c.path.c_str(), canonical));
        if (!c.resolves)
        {
            EXPECT_STREQ("unchanged", canonical.GetString());
            continue;
        }
        EXPECT_EQ(c.canonical, canonical.GetString());
        EXPECT_EQ(c.within, CFilePath::LiesWithin(canonical.GetString(), skin.c_str()));
    }
    // A trailing separator on the folder makes no difference.
    EXPECT_TRUE(CFilePath::LiesWithin((skin + "/a").c_str(), (skin + "/").c_str()));
    // "skinx" begins with the same letters as "skin" but is another folder, so the match has to
    // end at a separator.
    EXPECT_FALSE(CFilePath::LiesWithin((skin + "x/a").c_str(), skin.c_str()));
    // The root contains an absolute path such as this one, while an empty folder and a null path
    // give false.
    EXPECT_TRUE(CFilePath::LiesWithin("/etc/passwd", "/"));
    EXPECT_FALSE(CFilePath::LiesWithin("/etc/passwd", ""));
    EXPECT_FALSE(CFilePath::LiesWithin(nullptr, "/"));
}

} // namespace
