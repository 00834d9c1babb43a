#include "CocoaStandIn/Settings.h"
#include "Foundation/NSPathUtilities.h"
#include "FoundationStandIn.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The home folder set for the stand-in, else that of the user the process runs as, from the password database;
// empty when unknown.
std::string HomeFolder()
{
    if (const char* folder = CocoaStandInGetHomeFolder())
        return folder;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size < 1024)
        size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry;
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !result->pw_dir)
        return std::string();
    return result->pw_dir;
}

// The folder of a kind in one domain, relative to the home folder ("" when not implemented).
const char* RelativeFolder(NSSearchPathDirectory directory, NSSearchPathDomainMask domain)
{
    if (domain == NSUserDomainMask)
    {
        switch (directory)
        {
        case NSApplicationDirectory:
            return "Applications";
        case NSDocumentDirectory:
            return "Documents";
        case NSLibraryDirectory:
            return "Library";
        case NSApplicationSupportDirectory:
            return "Library/Application Support";
        default:
            return "";
        }
    }
    if (domain == NSLocalDomainMask)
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
    return "";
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
    for (NSSearchPathDomainMask domain : order)
    {
        if (!(domainMask & domain))
            continue;
        const char* relative = RelativeFolder(directory, domain);
        if (!*relative)
        {
            CocoaStandIn::Report("NSSearchPathForDirectoriesInDomains: folder kind %lu in domain 0x%lx is not "
                                 "implemented",
                                 directory, domain);
            continue;
        }
        if (!expandTilde)
        {
            paths.push_back(std::string("~/") + relative);
            continue;
        }
        const std::string home = HomeFolder();
        if (home.empty())
        {
            CocoaStandIn::Report("NSSearchPathForDirectoriesInDomains: the user's home folder is unknown");
            continue;
        }
        paths.push_back(home + (home[home.size() - 1] == '/' ? "" : "/") + relative);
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
