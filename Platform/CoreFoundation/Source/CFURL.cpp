#include "CoreFoundation/CFURL.h"
#include "Objects.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace CFStandIn {

CFURLRef NewURL(const std::string& absolutePath, bool isDirectory)
{
    return new CFStandInURL(absolutePath, isDirectory);
}

} // namespace CFStandIn

namespace {

// The current folder, or empty when it cannot be read.
std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size()))
    {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

extern "C" CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef path, CFURLPathStyle style,
                                                  Boolean isDirectory)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFURLCreateWithFileSystemPath"))
        return nullptr;
    if (style != kCFURLPOSIXPathStyle)
    {
        CFStandIn::Report("CFURLCreateWithFileSystemPath: path style %ld is not implemented", style);
        return nullptr;
    }
    if (!path)
    {
        CFStandIn::Report("CFURLCreateWithFileSystemPath with a null path");
        return nullptr;
    }
    const std::string& text = path->m_Text;
    if (text.empty())
        return nullptr;
    if (text[0] == '/')
        return CFStandIn::NewURL(text, isDirectory != 0);
    const std::string base = CurrentFolder();
    if (base.empty())
    {
        CFStandIn::Report("CFURLCreateWithFileSystemPath: the current folder cannot be read (%s)",
                          std::strerror(errno));
        return nullptr;
    }
    return CFStandIn::NewURL(base + (base[base.size() - 1] == '/' ? "" : "/") + text, isDirectory != 0);
}

extern "C" Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex bufferSize)
{
    if (!url || !buffer || bufferSize <= 0)
        return false;
    const std::string& path = url->m_Path;
    if (static_cast<CFIndex>(path.size()) + 1 > bufferSize)
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}
