#include "RTASHost/CReplacingFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace RTASHost {

namespace {

// The folder part of a path ("." for a bare name), and the last component.
std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link leads to (followed through further links), or the path itself when it is none.
std::string ResolveLink(const std::string& path)
{
    std::string target = path;
    for (int depth = 0; depth < 40; ++depth)
    {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (length <= 0)
            return target;
        const std::string link(buffer.data(), size_t(length));
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return target;
}

// The replacing files whose temporary file exists, for RemoveAllTemporaries: a fixed table, so that neither
// keeping it nor reading it allocates. A file opened while the table is full is not listed.
const int kListedFiles = 64;
CReplacingFile* s_Listed[kListedFiles] = {};

void List(CReplacingFile* file)
{
    for (CReplacingFile*& slot : s_Listed)
        if (!slot)
        {
            slot = file;
            return;
        }
}

void Unlist(CReplacingFile* file)
{
    for (CReplacingFile*& slot : s_Listed)
        if (slot == file)
            slot = nullptr;
}

} // namespace

CReplacingFile::CReplacingFile() = default;

CReplacingFile::~CReplacingFile()
{
    Abandon();
}

void CReplacingFile::RemoveAllTemporaries()
{
    for (CReplacingFile* file : s_Listed)
        if (file && !file->m_Temporary.empty())
            unlink(file->m_Temporary.c_str());
}

bool CReplacingFile::Fail(const std::string& why)
{
    m_Error = "cannot write " + m_Path + ": " + why;
    return false;
}

bool CReplacingFile::Open(const std::string& path)
{
    Abandon();
    m_Path = path;
    m_Error.clear();
    m_Mode = -1;
    if (path.empty())
        return Fail("no file name");
    m_Target = ResolveLink(path);
    const std::string name = NameOf(m_Target);
    if (name.empty() || name == "." || name == "..")
        return Fail("it is a folder");
    struct stat status;
    if (stat(m_Target.c_str(), &status) == 0)
    {
        if (S_ISDIR(status.st_mode))
            return Fail("it is a folder");
        if (!S_ISREG(status.st_mode))
            return Fail("it is not a regular file");
        if (access(m_Target.c_str(), W_OK) != 0)
            return Fail(std::strerror(errno));
        m_Mode = int(status.st_mode & 07777);
    }
    else if (errno != ENOENT)
        return Fail(std::strerror(errno));

    std::string pattern = FolderOf(m_Target) + "/." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int descriptor = mkostemp(buffer.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Fail(std::strerror(errno));
    m_Temporary = buffer.data();
    m_Descriptor = descriptor;
    List(this);
    // mkostemp makes the file 0600: a new file gets what the umask allows, an existing one its own mode.
    mode_t mode = 0;
    if (m_Mode >= 0)
        mode = mode_t(m_Mode);
    else
    {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(m_Descriptor, mode) != 0)
    {
        const int error = errno;
        Abandon();
        return Fail(std::strerror(error));
    }
    return true;
}

bool CReplacingFile::Write(const void* bytes, size_t size)
{
    if (m_Descriptor < 0)
        return Fail("the file is not open");
    const char* from = static_cast<const char*>(bytes);
    while (size > 0)
    {
        const ssize_t written = write(m_Descriptor, from, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? std::strerror(errno) : "nothing was written");
        from += written;
        size -= size_t(written);
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (m_Descriptor < 0)
        return Fail("the file is not open");
    bool done = fsync(m_Descriptor) == 0;
    int error = done ? 0 : errno;
    if (close(m_Descriptor) != 0 && done)
    {
        done = false;
        error = errno;
    }
    m_Descriptor = -1;
    if (done && rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
    {
        done = false;
        error = errno;
    }
    Unlist(this);
    if (!done)
    {
        unlink(m_Temporary.c_str());
        m_Temporary.clear();
        return Fail(std::strerror(error));
    }
    m_Temporary.clear();
    return true;
}

void CReplacingFile::Abandon()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
    m_Descriptor = -1;
    if (!m_Temporary.empty())
        unlink(m_Temporary.c_str());
    m_Temporary.clear();
    Unlist(this);
}

} // namespace RTASHost
