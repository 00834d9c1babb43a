/*
 * Lists temporary folders with CDirectoryWalker and compares the names it yields with the entries
 * put there. A walker starts at its end; First begins a listing, Next moves on, and GetName is
 * null at the end. The tests also cover paths that cannot be listed, a second pass, the iterator
 * interface, and copying or closing in the middle of a listing.
 */
#include "Zolva/Core/System/CDirectoryWalker.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using Zolva::System::CDirectoryWalker;

std::multiset<std::string> Walk(CDirectoryWalker& walker)
{
    // A multiset keeps repeats, so an entry yielded twice makes the comparison fail, while the
    // order of the listing does not matter.
    std::multiset<std::string> names;
    for (walker.First(); !walker.IsEnd(); walker.Next())
        names.insert(walker.GetName());
    return names;
}

TEST(CDirectoryWalker, EmptyFolder_YieldsDotAndDotDotThenEnds)
{
    TemporaryFolder folder;
    CDirectoryWalker walker(folder.Path().c_str());
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetName());
    EXPECT_EQ((std::multiset<std::string>{".", ".."}), Walk(walker));
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetName());
    // Next past the end leaves the walker at its end.
    walker.Next();
    EXPECT_TRUE(walker.IsEnd());
}

TEST(CDirectoryWalker, MissingFolderOrFile_IsAtTheEndAfterFirst)
{
    TemporaryFolder folder;
    std::ofstream(folder / "file") << "x";
    // Three listings that cannot start: no such entry, a regular file and an empty path.
    const std::string paths[] = {folder / "missing", folder / "file", ""};
    for (const std::string& path : paths)
    {
        CDirectoryWalker walker(path.c_str());
        walker.First();
        EXPECT_TRUE(walker.IsEnd()) << path;
        EXPECT_EQ(nullptr, walker.GetName()) << path;
    }
}

TEST(CDirectoryWalker, Listing_GivesEveryEntryOnceAndCanRestart)
{
    TemporaryFolder folder;
    std::ofstream(folder / "a.txt") << "a";
    std::ofstream(folder / "b.preset") << "b";
    mkdir((folder / "sub").c_str(), 0700);
    const std::multiset<std::string> expected = {".", "..", "a.txt", "b.preset", "sub"};
    CDirectoryWalker walker(folder.Path().c_str());
    EXPECT_EQ(expected, Walk(walker));
    EXPECT_EQ(expected, Walk(walker));

    // Through the iterator interface.
    Zolva::Containers::IConstValueIterator<const char*>& iterator = walker;
    std::multiset<std::string> names;
    for (iterator.MoveToFirst(); !iterator.IsAtEnd(); iterator.MoveToNext())
        names.insert(iterator.GetCurrent());
    EXPECT_EQ(expected, names);
}

TEST(CDirectoryWalker, CloseAndCopies_LeaveNothingOpen)
{
    TemporaryFolder folder;
    CDirectoryWalker walker(folder.Path().c_str());
    walker.First();
    ASSERT_FALSE(walker.IsEnd());
    // A copy takes the folder but not the position: it is at its end although the source is in the
    // middle of a listing.
    CDirectoryWalker copy(walker);
    EXPECT_TRUE(copy.IsEnd());
    EXPECT_STREQ(folder.Path().c_str(), copy.GetFolder());
    walker.Close();
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetName());

    copy.First();
    CDirectoryWalker other("/nonexistent");
    // Assigning over a walker with a listing in progress ends that listing and takes the other
    // folder.
    copy = other;
    EXPECT_TRUE(copy.IsEnd());
    EXPECT_STREQ("/nonexistent", copy.GetFolder());

    // Dropped in the middle of a listing: the destructor closes it (checked by the leak-free run).
    CDirectoryWalker dropped(folder.Path().c_str());
    dropped.First();
}

} // namespace
