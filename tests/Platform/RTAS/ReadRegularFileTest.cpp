/*
 * Runs a table of paths through a capped file read and checks the result, the bytes and the exact
 * error text of each. Regular files within the cap must come back whole; a larger file, a folder,
 * a FIFO, a device and a missing path must be refused with their reason. The fixtures live in a
 * temporary folder and have to exist before the loop starts.
 */
#include "RTASHost/ReadRegularFile.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using RTASHost::ReadRegularFile;

TEST(ReadRegularFile, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse)
{
    TemporaryFolder folder;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(folder / "ten", std::ios::binary) << "0123456789";
    std::ofstream(folder / "empty", std::ios::binary);
    ASSERT_EQ(0, mkdir((folder / "folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0644));
    const struct
    {
        std::string m_Path;
        // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9.
        size_t m_Cap;
        const char* m_Content; // null: refused
        std::string m_Why;
    } cases[] = {
        {folder / "ten", 10, "0123456789", ""},
        {folder / "empty", 10, "", ""},
        {folder / "ten", 9, nullptr, "it holds 10 bytes, more than the largest file read (9 bytes)"},
        {folder / "folder", 10, nullptr, "it is a folder"},
        // A FIFO without a writer would block a plain read; /dev/zero never ends.
        {folder / "fifo", 10, nullptr, "it is not a regular file"},
        {"/dev/zero", RTASHost::kMaximumReadFileSize, nullptr, "it is not a regular file"},
        {folder / "missing", 10, nullptr, "No such file or directory"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_Path);
        // Starts non-empty, so the empty file and the refusals show that the call clears old
        // content.
        std::vector<char> bytes{'x'};
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const bool read = ReadRegularFile(test.m_Path, test.m_Cap, &bytes, &error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (test.m_Content)
        {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(test.m_Content, std::string(bytes.begin(), bytes.end()));
        }
        else
        {
            EXPECT_FALSE(read);
            EXPECT_TRUE(bytes.empty());
            EXPECT_EQ("cannot read " + test.m_Path + ": " + test.m_Why, error);
        }
    }
    EXPECT_EQ(size_t(64) * 1024 * 1024, RTASHost::kMaximumReadFileSize);
}

} // namespace
