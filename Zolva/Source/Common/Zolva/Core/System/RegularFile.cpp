/*
 * Opens and reads files by path, accepting only regular ones and, for a whole read, only up to the
 * caller's maximum size. ReadRegularFile gets its descriptor from OpenRegularFile and closes it on
 * each way out after that. Failures are returned as text in reason.
 */
#include "Zolva/Core/System/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zolva {
namespace System {

namespace {

std::string TooLarge(const char* what, size_t maxSize)
{
    return std::string("larger than the maximum ") + (what ? what : "file") + " size of " + std::to_string(maxSize) +
           " bytes";
}

} // namespace

int OpenRegularFile(const char* path, std::string& reason, bool* missing)
{
    if (missing)
        *missing = false;
    reason.clear();
    if (!path)
    {
        reason = std::strerror(ENOENT);
        if (missing)
            *missing = true;
        return -1;
    }
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        if (missing)
            *missing = errno == ENOENT;
        reason = std::strerror(errno);
        return -1;
    }
    // The type is taken from the open descriptor, not from the path, so the object checked is the
    // one read even if the name is replaced meanwhile.
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        reason = "not a regular file";
    else
    {
        // Non-blocking mode was needed for the open alone; only that bit is cleared and the other
        // status flags are kept.
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags >= 0)
            fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
        return descriptor;
    }
    // Reached only on a refusal; reason is already set, so a change of errno by close does no
    // harm.
    close(descriptor);
    return -1;
}

bool ReadRegularFile(const char* path, size_t maxSize, std::string& content, std::string& reason, bool* missing,
                     const char* what)
{
    content.clear();
    const int descriptor = OpenRegularFile(path, reason, missing);
    if (descriptor < 0)
        return false;
    bool read = false;
    struct stat status;
    // Measuring first refuses a large file before memory is reserved for it. With maxSize 10, a
    // file of 10 bytes passes and one of 11 is refused.
    if (fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (static_cast<unsigned long long>(status.st_size) > maxSize)
        reason = TooLarge(what, maxSize);
    else
    {
        content.reserve(static_cast<size_t>(status.st_size));
        char buffer[65536];
        for (;;)
        {
            const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
            if (count < 0)
            {
                // An interrupted read transferred nothing, so it is simply repeated.
                if (errno == EINTR)
                    continue;
                reason = std::strerror(errno);
                break;
            }
            if (count == 0)
            {
                // Only the end of the file sets this; the breaks on errors leave it false, so
                // partial content is dropped below.
                read = true;
                break;
            }
            // The file may have grown since it was measured.
            if (content.size() + static_cast<size_t>(count) > maxSize)
            {
                reason = TooLarge(what, maxSize);
                break;
            }
            content.append(buffer, static_cast<size_t>(count));
        }
    }
    close(descriptor);
    if (!read)
    {
        content.clear();
        // clear alone may keep the reserved memory; this asks the string to give it back.
        content.shrink_to_fit();
    }
    return read;
}

} // namespace System
} // namespace Zolva
