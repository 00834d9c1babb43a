#include "RTASHost/ReadRegularFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace RTASHost {

namespace {

// How much more is read at a time from a file that grew after its size was taken.
const size_t kGrowth = 65536;

} // namespace

bool ReadRegularFile(const std::string& path, size_t maxSize, std::vector<char>* bytes, std::string* error)
{
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = "cannot read " + path + ": " + why;
        return false;
    };
    if (!bytes)
        return fail("nowhere to put it");
    bytes->clear();
    // Non-blocking, so that opening a FIFO without a writer returns at once; only regular files are read.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return fail(std::strerror(errno));
    struct stat status;
    std::string why;
    if (fstat(descriptor, &status) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        why = "it is a folder";
    else if (!S_ISREG(status.st_mode))
        why = "it is not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxSize)
        why = "it holds " + std::to_string(status.st_size) + " bytes, more than the largest file read (" +
              std::to_string(maxSize) + " bytes)";
    else
    {
        // Read to the end, one byte beyond the cap at most, in case the file grows meanwhile.
        bytes->resize(size_t(status.st_size));
        size_t done = 0;
        for (;;)
        {
            if (done == bytes->size())
            {
                if (done > maxSize)
                    break;
                bytes->resize(std::min(maxSize + 1, done + kGrowth));
            }
            const ssize_t read = ::read(descriptor, bytes->data() + done, bytes->size() - done);
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
            {
                why = std::strerror(errno);
                break;
            }
            if (read == 0)
                break;
            done += size_t(read);
        }
        bytes->resize(done);
        if (why.empty() && done > maxSize)
            why = "it grew beyond the largest file read (" + std::to_string(maxSize) + " bytes)";
    }
    close(descriptor);
    if (!why.empty())
    {
        bytes->clear();
        return fail(why);
    }
    return true;
}

} // namespace RTASHost
