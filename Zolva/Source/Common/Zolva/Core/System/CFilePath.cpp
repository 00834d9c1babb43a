#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/CDirectoryWalker.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Zolva {
namespace System {

namespace {

char* Duplicate(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool EndsWithSeparator(const std::string& text)
{
    return !text.empty() && text[text.size() - 1] == '/';
}

bool IsEmptyPath(const char* path)
{
    return !path || !*path;
}

// The canonical absolute path of an existing entry; empty when it cannot be resolved.
std::string CanonicalPath(const char* path)
{
    char* resolved = realpath(path, nullptr);
    if (!resolved)
        return std::string();
    const std::string result(resolved);
    std::free(resolved);
    return result;
}

// Where a path will lie once created: its canonical path when it exists, else the canonical path of its folder
// followed by its last component. Empty when the folder cannot be resolved either.
std::string ResolvedLocation(const char* path)
{
    const std::string existing = CanonicalPath(path);
    if (!existing.empty())
        return existing;
    CFilePath trimmed(path);
    trimmed.RemoveTrailingSeparators();
    char* folderText = trimmed.GetFolderPath();
    char* nameText = trimmed.GetLastComponent();
    const std::string folder = *folderText ? folderText : ".";
    const std::string name = nameText;
    delete[] folderText;
    delete[] nameText;
    const std::string resolvedFolder = CanonicalPath(folder.c_str());
    if (resolvedFolder.empty() || name.empty())
        return std::string();
    return resolvedFolder + (EndsWithSeparator(resolvedFolder) ? "" : "/") + name;
}

// The path with its "." components dropped and each ".." taken out together with the component before it; a
// ".." with nothing before it stays in a relative path and is dropped at the root of an absolute one. A leading
// and a trailing '/' stay. Expects a normalised path.
std::string ResolveDots(const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> components;
    size_t kept = 0; // leading ".." components of a relative path, which nothing can take out
    std::string::size_type start = absolute ? 1 : 0;
    while (start <= path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "..")
        {
            if (components.size() > kept)
                components.pop_back();
            else if (!absolute)
            {
                components.push_back(component);
                ++kept;
            }
        }
        else if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < components.size(); ++i)
        result += components[i] + (i + 1 < components.size() ? "/" : "");
    if (EndsWithSeparator(path) && !components.empty())
        result += '/';
    return result;
}

bool IsSameOrInside(const std::string& path, const std::string& folder)
{
    if (path == folder || folder == "/")
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool WriteAll(int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CopyBytes(int from, int to)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = read(from, buffer, sizeof(buffer));
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (count == 0)
            return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(count)))
            return false;
    }
}

// Temporary files are named kTemporaryPrefix, the writing process's id, "-" and a counter.
const char* const kTemporaryPrefix = ".zolva-copy-";

// The process id in a temporary file's name, or 0 when the name is not one of ours.
long TemporaryOwner(const char* name)
{
    const size_t prefix = std::strlen(kTemporaryPrefix);
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0)
        return 0;
    const char* p = name + prefix;
    long pid = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits)
        pid = pid * 10 + (*p - '0');
    if (digits == 0 || *p != '-' || !p[1])
        return 0;
    for (++p; *p; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    return pid;
}

// Removes from the folder the temporary files of writes that were stopped before their rename (a killed process):
// regular files named as ours whose process is gone. Those of a running process, this one's among them, stay.
void RemoveStaleTemporaries(const std::string& folder)
{
    CDirectoryWalker walker(folder.empty() ? "." : folder.c_str());
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetName();
        const long pid = name ? TemporaryOwner(name) : 0;
        if (pid <= 0 || pid == static_cast<long>(getpid()))
            continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + name;
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            unlink(path.c_str());
    }
}

// Creates a new file beside `target` under a name of its own; -1 on failure. Temporaries that killed writes
// left in that folder are removed first.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& temporary)
{
    static std::atomic<unsigned> s_Counter(0);
    const std::string::size_type slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    RemoveStaleTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "%s%ld-%u", kTemporaryPrefix, static_cast<long>(getpid()), s_Counter++);
        temporary = folder + name;
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Recreates a symbolic link (its target text unchanged); an existing link at the destination is replaced.
bool CopyLink(const char* source, const char* destination)
{
    std::string target(256, '\0');
    for (;;)
    {
        const ssize_t length = readlink(source, &target[0], target.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) < target.size())
        {
            target.resize(static_cast<size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    struct stat status;
    if (lstat(destination, &status) == 0)
    {
        if (!S_ISLNK(status.st_mode) || unlink(destination) != 0)
            return false;
    }
    return symlink(target.c_str(), destination) == 0;
}

// Writes a file through a temporary file beside it that is renamed over it, so that a failure at any point (a
// full disk among others) leaves the destination as it was. A destination that is a symbolic link is written
// through it. With a source (a copy), an existing destination that is a folder, not writable or the source
// itself is refused; without one (new content), an existing destination that is not a regular file is refused.
// A new file gets the source's permissions, or 0666, less the umask; an existing one keeps its own.
bool ReplaceFile(const char* destination, const struct stat* source, const std::function<bool(int)>& write)
{
    std::string target(destination);
    struct stat linkStatus;
    if (lstat(destination, &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode))
    {
        target = CanonicalPath(destination);
        if (target.empty())
            return false;
    }
    struct stat targetStatus;
    const bool exists = stat(target.c_str(), &targetStatus) == 0;
    if (exists)
    {
        if (S_ISDIR(targetStatus.st_mode) || access(target.c_str(), W_OK) != 0)
            return false;
        if (source && targetStatus.st_dev == source->st_dev && targetStatus.st_ino == source->st_ino)
            return false;
        if (!source && !S_ISREG(targetStatus.st_mode))
            return false;
    }

    std::string temporary;
    const mode_t newMode = source ? (source->st_mode & 0777) : 0666;
    const int to = CreateTemporaryBeside(target, exists ? 0600 : newMode, temporary);
    if (to < 0)
        return false;
    bool written = write(to);
    if (written && exists)
        written = fchmod(to, targetStatus.st_mode & 07777) == 0;
    written = written && fsync(to) == 0;
    written = (close(to) == 0) && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

bool CopyTree(const char* source, const char* destination)
{
    CFilePath::CreateFolder(destination);
    if (!CFilePath::IsDirectory(destination))
        return false;
    CDirectoryWalker walker(source);
    walker.First();
    if (walker.IsEnd())
        return false;
    bool result = true;
    for (; !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetName();
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        CFilePath from(source);
        from.AppendComponent(name);
        CFilePath to(destination);
        to.AppendComponent(name);
        struct stat status;
        bool copied;
        if (lstat(from.GetString(), &status) != 0)
            copied = false;
        else if (S_ISLNK(status.st_mode))
            copied = CopyLink(from.GetString(), to.GetString());
        else if (S_ISDIR(status.st_mode))
            copied = CopyTree(from.GetString(), to.GetString());
        else
            copied = CFilePath::CopyFile(from.GetString(), to.GetString());
        result = result && copied;
    }
    return result;
}

} // namespace

CFilePath::CFilePath()
{
}

CFilePath::CFilePath(const char* path) : m_Path(path)
{
}

CFilePath::CFilePath(const CFilePath& other) : m_Path(other.m_Path)
{
}

CFilePath::~CFilePath()
{
}

CFilePath& CFilePath::operator=(const CFilePath& other)
{
    m_Path = other.m_Path;
    return *this;
}

CFilePath& CFilePath::operator=(const char* path)
{
    m_Path = path;
    return *this;
}

void CFilePath::ToForwardSlashes()
{
    for (int i = 0; i < m_Path.GetLength(); ++i)
        if (*m_Path.GetAt(i) == '\\')
            *m_Path.GetAt(i) = '/';
}

void CFilePath::Normalize()
{
    const char* text = m_Path.GetString();
    std::string result;
    result.reserve(static_cast<size_t>(m_Path.GetLength()));
    for (const char* p = text; *p; ++p)
    {
        const char c = *p == '\\' ? '/' : *p;
        if (c == '/' && EndsWithSeparator(result))
            continue;
        result += c;
    }
    m_Path.Assign(result.c_str());
}

bool CFilePath::IsAbsolute() const
{
    return GetString()[0] == '/';
}

void CFilePath::AppendComponent(const char* name)
{
    AddTrailingSeparator();
    m_Path.Append(name ? name : "");
}

void CFilePath::AddTrailingSeparator()
{
    const int length = m_Path.GetLength();
    if (length > 0 && GetString()[length - 1] != '/')
        m_Path.Append("/");
}

void CFilePath::RemoveTrailingSeparators()
{
    int length = m_Path.GetLength();
    while (length > 0 && GetString()[length - 1] == '/')
        --length;
    m_Path.Truncate(length);
}

char* CFilePath::GetFolderPath() const
{
    const std::string text = GetString();
    const std::string::size_type slash = text.rfind('/');
    return Duplicate(slash == std::string::npos ? std::string() : text.substr(0, slash + 1));
}

char* CFilePath::GetExtension() const
{
    const std::string text = GetString();
    const std::string::size_type dot = text.rfind('.');
    return Duplicate(dot == std::string::npos ? std::string() : text.substr(dot));
}

char* CFilePath::GetLastComponent() const
{
    const std::string text = GetString();
    std::string::size_type end = text.size();
    while (end > 0 && text[end - 1] == '/')
        --end;
    std::string::size_type start = end;
    while (start > 0 && text[start - 1] != '/')
        --start;
    return Duplicate(text.substr(start, end - start));
}

char* CFilePath::GetFileNameWithoutExtension() const
{
    char* component = GetLastComponent();
    char* dot = std::strrchr(component, '.');
    if (dot)
        *dot = '\0';
    return component;
}

void CFilePath::InsertBeforeExtension(const char* text)
{
    const int dot = m_Path.ReverseFindChar('.');
    if (dot < 0 || !text || !*text)
        return;
    m_Path.Insert(text, dot);
}

void CFilePath::GoUp()
{
    const std::string::size_type none = std::string::npos;
    Normalize();
    // Works on a copy and writes the result back once: cutting a normalised text leaves it normalised, so a
    // path of many "." components costs one pass, not one pass per component.
    std::string text = GetString();
    for (;;)
    {
        // The parent of the root is the root.
        if (text == "/")
            break;

        std::string::size_type componentStart = 0;
        std::string::size_type componentEnd = 0;
        std::string::size_type cut = none;
        if (text.empty() || EndsWithSeparator(text))
        {
            const std::string::size_type last = text.empty() ? none : text.size() - 1;
            const std::string::size_type earlier = last == none || last == 0 ? none : text.rfind('/', last - 1);
            if (earlier != none)
            {
                componentStart = earlier + 1;
                componentEnd = last;
                cut = earlier + 1;
            }
        }
        else
        {
            const std::string::size_type slash = text.rfind('/');
            componentStart = slash == none ? 0 : slash + 1;
            componentEnd = text.size();
            cut = slash;
        }
        const std::string::size_type componentLength = componentEnd - componentStart;
        const bool isDot = componentLength == 1 && text[componentStart] == '.';
        const bool isDotDot = componentLength == 2 && text.compare(componentStart, 2, "..") == 0;

        // "/." is the root.
        if (isDot && cut == 0)
            cut = 1;

        if (isDotDot || cut == 0 || (cut == none && !isDot))
        {
            if (!text.empty() && !EndsWithSeparator(text))
                text += '/';
            text += "..";
            break;
        }
        text.resize(cut == none ? 0 : cut);
        if (!isDot)
            break;
    }
    m_Path.Assign(text.c_str());
}

bool CFilePath::MakeAbsolute(const char* base)
{
    if (IsAbsolute())
        return false;
    CFilePath result(base);
    result.Normalize();
    result.AddTrailingSeparator();
    result.m_Path.Append(m_Path);
    m_Path = result.m_Path;
    return true;
}

bool CFilePath::MakeRelativeTo(const char* base)
{
    Normalize();
    // Both sides with their "." and ".." components resolved, so that a path which leaves the base through ".."
    // ("/base/dir/../../etc") is not taken as lying below it, and the relative rest holds no "..".
    const std::string path = ResolveDots(GetString());
    CFilePath normalizedBase(base);
    normalizedBase.Normalize();
    std::string prefix = ResolveDots(normalizedBase.GetString());
    if (!EndsWithSeparator(prefix))
        prefix += '/';
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    m_Path.Assign(path.c_str() + prefix.size());
    return true;
}

bool CFilePath::GetCanonicalPath(const char* path, Core::CCharString& canonical)
{
    if (IsEmptyPath(path))
        return false;
    const std::string resolved = CanonicalPath(path);
    if (resolved.empty())
        return false;
    canonical.Assign(resolved.c_str());
    return true;
}

bool CFilePath::LiesWithin(const char* canonicalPath, const char* canonicalFolder)
{
    if (IsEmptyPath(canonicalPath) || IsEmptyPath(canonicalFolder))
        return false;
    const std::string path(canonicalPath);
    std::string folder(canonicalFolder);
    if (folder.size() > 1 && EndsWithSeparator(folder))
        folder.erase(folder.size() - 1);
    if (path == folder)
        return true;
    const std::string prefix = EndsWithSeparator(folder) ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool CFilePath::FileExists(const char* path)
{
    struct stat status;
    return !IsEmptyPath(path) && lstat(path, &status) == 0;
}

bool CFilePath::IsDirectory(const char* path)
{
    struct stat status;
    return !IsEmptyPath(path) && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool CFilePath::CreateFolder(const char* path)
{
    if (IsEmptyPath(path))
        return false;
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool CFilePath::CreateFolderPath(const char* path)
{
    if (IsEmptyPath(path))
        return false;
    if (FileExists(path))
        return true;
    CFilePath folder(path);
    folder.Normalize();
    folder.AddTrailingSeparator();
    const std::string text = folder.GetString();
    if (text.empty() || text == "./" || text == "../" || text == "/")
        return false;
    // One level after the other from the first component on, as "mkdir -p" does: each prefix that ends a
    // component is created unless a folder of that name exists ("." and ".." name existing folders, so "q/../q2"
    // creates q and q2). Iterative, so a path of any depth costs no stack.
    bool created = false;
    for (std::string::size_type slash = text.find('/', 1); slash != std::string::npos;
         slash = text.find('/', slash + 1))
    {
        const std::string level = text.substr(0, slash);
        if (IsDirectory(level.c_str()))
        {
            created = true;
            continue;
        }
        created = mkdir(level.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(level.c_str()));
        if (!created)
            return false;
    }
    return created;
}

bool CFilePath::CopyFile(const char* source, const char* destination)
{
    if (IsEmptyPath(source) || IsEmptyPath(destination))
        return false;
    // Non-blocking, so that opening a pipe or a device cannot hang; only regular files are copied.
    const int from = open(source, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0)
        return false;
    struct stat sourceStatus;
    const bool copied = fstat(from, &sourceStatus) == 0 && S_ISREG(sourceStatus.st_mode) &&
                        ReplaceFile(destination, &sourceStatus, [from](int to) { return CopyBytes(from, to); });
    close(from);
    return copied;
}

bool CFilePath::WriteFile(const char* path, const void* data, size_t size)
{
    if (IsEmptyPath(path) || (!data && size > 0))
        return false;
    return ReplaceFile(path, nullptr,
                       [data, size](int to) { return WriteAll(to, static_cast<const char*>(data), size); });
}

bool CFilePath::CopyFolder(const char* source, const char* destination)
{
    if (!IsDirectory(source) || IsEmptyPath(destination))
        return false;
    const std::string from = CanonicalPath(source);
    const std::string to = ResolvedLocation(destination);
    if (from.empty() || to.empty() || IsSameOrInside(to, from))
        return false;
    return CopyTree(source, destination);
}

bool CFilePath::RemoveFile(const char* path)
{
    return !IsEmptyPath(path) && std::remove(path) == 0;
}

} // namespace System
} // namespace Zolva
