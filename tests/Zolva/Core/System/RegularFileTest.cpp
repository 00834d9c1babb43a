/*
 * Checks that OpenRegularFile and ReadRegularFile accept regular files only, respect the size
 * limit, and report why they failed. Each table row is run through both functions, with the output
 * variables preset to values that a correct call must replace.
 */
#include "Zolva/Core/System/RegularFile.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

using Zolva::System::OpenRegularFile;
using Zolva::System::ReadRegularFile;

TEST(RegularFile, ReadsOnlyRegularFilesAndNeverBlocks)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::ofstream(folder / "ten", std::ios::binary) << "0123456789";
    std::ofstream(folder / "empty", std::ios::binary);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0600));
    ASSERT_EQ(0, mkdir((folder / "sub").c_str(), 0700));

    // The size limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. In that
    // failing row the file still opens, because only reading applies the limit. A missing file is
    // the one failure that sets the missing flag.
    const struct
    {
        std::string path;
        size_t maxSize;
        bool opens;
        bool read;
        bool missing;
        const char* content;
        const char* reason;
    } cases[] = {
        {folder / "ten", 10, true, true, false, "0123456789", ""},
        {folder / "empty", 0, true, true, false, "", ""},
        {folder / "ten", 9, true, false, false, "", "larger than the maximum file size of 9 bytes"},
        {folder / "nothing", 10, false, false, true, "", "No such file or directory"},
        {folder / "fifo", 10, false, false, false, "", "not a regular file"},
        {folder / "sub", 10, false, false, false, "", "not a regular file"},
        {"/dev/zero", 10, false, false, false, "", "not a regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        std::string content = "stale";
        std::string reason;
        // Starting from the opposite of the expected value proves that the flag is written on
        // success and on failure alike.
        bool missing = !c.missing;
        EXPECT_EQ(c.read, ReadRegularFile(c.path.c_str(), c.maxSize, content, reason, &missing));
        EXPECT_EQ(c.content, content);
        EXPECT_EQ(c.reason, reason);
        EXPECT_EQ(c.missing, missing);

        reason = "stale";
        const int descriptor = OpenRegularFile(c.path.c_str(), reason);
        EXPECT_EQ(c.opens, descriptor >= 0);
        if (descriptor >= 0)
        {
            EXPECT_EQ("", reason);
            // An opened descriptor belongs to the caller.
            close(descriptor);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    std::string content, reason;
    // The missing flag is optional, and a null path is an ordinary failure.
    EXPECT_FALSE(ReadRegularFile(nullptr, 10, content, reason));
    EXPECT_EQ(-1, OpenRegularFile(nullptr, reason));
}
