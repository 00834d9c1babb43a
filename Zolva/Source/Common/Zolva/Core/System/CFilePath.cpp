#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/CDirectoryWalker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Creates a new file beside `target` under a name of its own; -1 on failure.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& temporary)
{
    static std::atomic<unsigned> s_Counter(0);
    const std::string::size_type slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char name[64];
        std::snprintf(name, sizeof(name), ".zolva-copy-%ld-%u", static_cast<long>(getpid()), s_Counter++);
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
    for (;;)
    {
        Normalize();
        std::string text = GetString();
        // The parent of the root is the root.
        if (text == "/")
            return;

        std::string component;
        std::string::size_type cut = none;
        if (text.empty() || EndsWithSeparator(text))
        {
            const std::string::size_type last = text.empty() ? none : text.size() - 1;
            const std::string::size_type earlier = last == none || last == 0 ? none : text.rfind('/', last - 1);
            if (earlier != none)
            {
                component = text.substr(earlier + 1, last - earlier - 1);
                cut = earlier + 1;
            }
        }
        else
        {
            const std::string::size_type slash = text.rfind('/');
            component = slash == none ? text : text.substr(slash + 1);
            cut = slash;
        }

        // "/." is the root.
        if (component == "." && cut == 0)
            cut = 1;

        if (component == ".." || cut == 0 || (cut == none && component != "."))
        {
            if (!text.empty() && !EndsWithSeparator(text))
                text += '/';
            text += "..";
            m_Path.Assign(text.c_str());
            return;
        }
        m_Path.Assign(cut == none ? "" : text.substr(0, cut).c_str());
        if (component != ".")
            return;
    }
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
    CFilePath prefix(base);
    prefix.m_Path.Append("/");
    prefix.Normalize();
    const int length = prefix.GetLength();
    if (std::strncmp(GetString(), prefix.GetString(), static_cast<size_t>(length)) != 0)
        return false;
    m_Path.Assign(CFilePath(GetString() + length).GetString());
    return true;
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
    const char* text = folder.GetString();
    if (!*text || std::strcmp(text, "./") == 0 || std::strcmp(text, "../") == 0 || std::strcmp(text, "/") == 0)
        return false;
    if (CreateFolder(text))
        return true;
    CFilePath parent(folder);
    parent.GoUp();
    const int length = parent.GetLength();
    if (length >= 2 && std::strcmp(parent.GetString() + length - 2, "..") == 0)
        return false;
    if (!CreateFolderPath(parent.GetString()))
        return false;
    return CreateFolder(text);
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
    if (fstat(from, &sourceStatus) != 0 || !S_ISREG(sourceStatus.st_mode))
    {
        close(from);
        return false;
    }

    std::string target(destination);
    struct stat linkStatus;
    if (lstat(destination, &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode))
    {
        target = CanonicalPath(destination);
        if (target.empty())
        {
            close(from);
            return false;
        }
    }
    struct stat targetStatus;
    const bool exists = stat(target.c_str(), &targetStatus) == 0;
    if (exists && (S_ISDIR(targetStatus.st_mode) || access(target.c_str(), W_OK) != 0 ||
                   (targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino)))
    {
        close(from);
        return false;
    }

    std::string temporary;
    const int to = CreateTemporaryBeside(target, exists ? 0600 : (sourceStatus.st_mode & 0777), temporary);
    if (to < 0)
    {
        close(from);
        return false;
    }
    bool copied = CopyBytes(from, to);
    if (copied && exists)
        copied = fchmod(to, targetStatus.st_mode & 07777) == 0;
    copied = copied && fsync(to) == 0;
    copied = (close(to) == 0) && copied;
    close(from);
    if (copied && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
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
