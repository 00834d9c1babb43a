#include "CocoaStandIn/Settings.h"
#include "Foundation/NSPathUtilities.h"
#include "FoundationStandIn.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The largest user-dirs.dirs that is read; a larger one is ignored.
const off_t kMaxUserDirsFileSize = 64 * 1024;

// The folder without its trailing slashes ("/" stays).
std::string WithoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder[folder.size() - 1] == '/')
        folder.erase(folder.size() - 1);
    return folder;
}

std::string Join(const std::string& folder, const char* relative)
{
    if (folder == "/")
        return std::string("/") + relative;
    return folder + "/" + relative;
}

// An environment variable that names an absolute path, without trailing slashes; "" when unset, empty or relative
// (the XDG rules ignore such values). Not read in a set-user-id or set-group-id process.
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = secure_getenv(name);
    if (!value || value[0] != '/')
        return std::string();
    return WithoutTrailingSlashes(value);
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The home folder set for the stand-in; else $HOME when it is an absolute path; else that of the user the process
// runs as, from the password database. Empty when unknown. `overridden` tells whether the stand-in's setting gave it.
std::string HomeFolder(bool& overridden)
{
    overridden = false;
    if (const char* folder = CocoaStandInGetHomeFolder())
    {
        overridden = true;
        return WithoutTrailingSlashes(folder);
    }
    const std::string fromEnvironment = AbsoluteFromEnvironment("HOME");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size < 1024)
        size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry;
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !result->pw_dir ||
        result->pw_dir[0] != '/')
        return std::string();
    return WithoutTrailingSlashes(result->pw_dir);
}

// The text of a regular file of at most kMaxUserDirsFileSize bytes; false otherwise (missing, a FIFO or device,
// larger, unreadable). Never waits on the file.
bool ReadSmallRegularFile(const std::string& path, std::string& text)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    bool read = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxUserDirsFileSize;
    if (read)
    {
        text.assign(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < text.size())
        {
            const ssize_t count = ::read(descriptor, &text[done], text.size() - done);
            if (count <= 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        text.resize(done);
    }
    close(descriptor);
    return read;
}

// The documents folder that the user's user-dirs.dirs names (the line XDG_DOCUMENTS_DIR="$HOME/..." or
// XDG_DOCUMENTS_DIR="/...", the last such line winning, backslash escaping the next character); "" when the file or
// the line is missing or malformed, or when it names the home folder itself (which the file uses for "none").
std::string DocumentsFromUserDirs(const std::string& configHome, const std::string& home)
{
    std::string text;
    if (!ReadSmallRegularFile(Join(configHome, "user-dirs.dirs"), text))
        return std::string();
    static const char kKey[] = "XDG_DOCUMENTS_DIR";
    std::string found;
    std::size_t lineStart = 0;
    while (lineStart < text.size())
    {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, sizeof(kKey) - 1, kKey) != 0)
            continue;
        at = line.find_first_not_of(" \t", at + sizeof(kKey) - 1);
        if (at == std::string::npos || line[at] != '=')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line[at] != '"')
            continue;
        ++at;
        std::string value;
        if (line.compare(at, 5, "$HOME") == 0 && (at + 5 >= line.size() || line[at + 5] == '/' || line[at + 5] == '"'))
        {
            value = home;
            at += 5;
        }
        else if (at >= line.size() || line[at] != '/')
            continue;
        bool closed = false;
        for (; at < line.size(); ++at)
        {
            if (line[at] == '"')
            {
                closed = true;
                break;
            }
            if (line[at] == '\\' && at + 1 < line.size())
                ++at;
            value += line[at];
        }
        if (!closed || value.empty() || value[0] != '/')
            continue;
        found = WithoutTrailingSlashes(value);
    }
    if (found == home)
        return std::string();
    return found;
}

// Where the user's folders lie: the current places, and the places earlier versions of this stand-in used.
struct UserFolders
{
    std::string home;
    std::string library;            // $XDG_CONFIG_HOME, default ~/.config
    std::string applicationSupport; // $XDG_DATA_HOME, default ~/.local/share
    std::string documents;          // XDG_DOCUMENTS_DIR of user-dirs.dirs, default ~/Documents
    bool overridden;
};

UserFolders FindUserFolders()
{
    UserFolders folders;
    folders.home = HomeFolder(folders.overridden);
    if (folders.home.empty())
        return folders;
    // A home set for the stand-in stands for the whole environment: the XDG variables are not read then.
    const std::string configHome = folders.overridden ? std::string() : AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    const std::string dataHome = folders.overridden ? std::string() : AbsoluteFromEnvironment("XDG_DATA_HOME");
    folders.library = configHome.empty() ? Join(folders.home, ".config") : configHome;
    folders.applicationSupport = dataHome.empty() ? Join(folders.home, ".local/share") : dataHome;
    folders.documents = DocumentsFromUserDirs(folders.library, folders.home);
    if (folders.documents.empty())
        folders.documents = Join(folders.home, "Documents");
    return folders;
}

// The folder of a kind in the user domain and, after it, the former place of that kind when it differs and
// exists. Nothing when the kind is not implemented or the home folder is unknown.
void UserDomainFolders(NSSearchPathDirectory directory, const UserFolders& folders, std::vector<std::string>& out)
{
    std::string current;
    std::string former;
    switch (directory)
    {
    case NSApplicationDirectory:
        current = Join(folders.home, "Applications");
        break;
    case NSDocumentDirectory:
        current = folders.documents;
        former = Join(folders.home, "Documents");
        break;
    case NSLibraryDirectory:
        current = folders.library;
        former = Join(folders.home, "Library");
        break;
    case NSApplicationSupportDirectory:
        current = folders.applicationSupport;
        former = Join(folders.home, "Library/Application Support");
        break;
    default:
        return;
    }
    out.push_back(current);
    if (!former.empty() && former != current && IsFolder(former))
        out.push_back(former);
}

// The folder of a kind in the local domain, relative to the home folder ("" when not implemented).
const char* LocalDomainFolder(NSSearchPathDirectory directory)
{
    switch (directory)
    {
    case NSApplicationDirectory:
        return ".local/Applications";
    case NSLibraryDirectory:
        return ".local/Library";
    case NSApplicationSupportDirectory:
        return ".local/Library/Application Support";
    default:
        return "";
    }
}

bool IsImplemented(NSSearchPathDirectory directory, NSSearchPathDomainMask domain)
{
    if (domain == NSUserDomainMask)
        return directory == NSApplicationDirectory || directory == NSDocumentDirectory ||
               directory == NSLibraryDirectory || directory == NSApplicationSupportDirectory;
    return *LocalDomainFolder(directory) != '\0';
}

// The path with the home folder at its start written as "~".
std::string WithTilde(const std::string& path, const std::string& home)
{
    if (home == "/")
        return "~" + path;
    if (path == home)
        return "~";
    if (path.compare(0, home.size(), home) == 0 && path.size() > home.size() && path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

} // namespace

extern "C" NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                        NSSearchPathDomainMask domainMask, BOOL expandTilde)
{
    CocoaStandIn::RegisterFoundationClasses();
    const NSSearchPathDomainMask known = NSUserDomainMask | NSLocalDomainMask;
    if (domainMask & ~known)
        CocoaStandIn::Report("NSSearchPathForDirectoriesInDomains: domains 0x%lx are not implemented",
                             domainMask & ~known);

    std::vector<std::string> paths;
    const NSSearchPathDomainMask order[] = {NSUserDomainMask, NSLocalDomainMask};
    bool searched = false;
    UserFolders folders;
    for (NSSearchPathDomainMask domain : order)
    {
        if (!(domainMask & domain))
            continue;
        if (!IsImplemented(directory, domain))
        {
            CocoaStandIn::Report("NSSearchPathForDirectoriesInDomains: folder kind %lu in domain 0x%lx is not "
                                 "implemented",
                                 directory, domain);
            continue;
        }
        if (!searched)
        {
            folders = FindUserFolders();
            searched = true;
        }
        if (folders.home.empty())
        {
            CocoaStandIn::Report("NSSearchPathForDirectoriesInDomains: the user's home folder is unknown");
            continue;
        }
        std::vector<std::string> found;
        if (domain == NSUserDomainMask)
            UserDomainFolders(directory, folders, found);
        else
            found.push_back(Join(folders.home, LocalDomainFolder(directory)));
        for (const std::string& path : found)
            paths.push_back(expandTilde ? path : WithTilde(path, folders.home));
    }

    std::vector<id> strings;
    for (const std::string& path : paths)
        if (const id string = CocoaStandIn::NewString(path.c_str()))
            strings.push_back(string);
    const id array = CocoaStandIn::NewArray(strings.data(), strings.size());
    for (id string : strings)
        ObjCSend<void>(string, "release");
    return static_cast<NSArray*>(ObjCSend(array, "autorelease"));
}

extern "C" NSString* NSTemporaryDirectory(void)
{
    CocoaStandIn::RegisterFoundationClasses();
    std::string folder = CocoaStandInGetTemporaryFolder() ? CocoaStandInGetTemporaryFolder() : "/tmp/";
    if (folder.empty() || folder[folder.size() - 1] != '/')
        folder += '/';
    const id string = CocoaStandIn::NewString(folder.c_str());
    return static_cast<NSString*>(ObjCSend(string, "autorelease"));
}
