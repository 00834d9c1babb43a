/*
 * Builds URL objects around absolute POSIX paths and turns them back into file system bytes or
 * percent-escaped text. The three ways in end at NewURL; a relative path is joined to the current
 * folder first, so later calls do not depend on that folder. CFURLCopyPath escapes a path and
 * CFURLCreateStringByReplacingPercentEscapes undoes escapes, both working byte by byte and leaving
 * the final UTF-8 check to CFStringCreateWithCString.
 */
#include "CoreFoundation/CFURL.h"
#include "Objects.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace CFStandIn {

// Takes the path as it is, so the caller must pass an absolute one. The returned object is a new
// reference that the caller owns.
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
    // ERANGE means the buffer is too small, so it doubles, from 4096 to 8192 and so on. Another
    // error would not go away with more room and ends the loop.
    while (!getcwd(buffer.data(), buffer.size()))
    {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

// The path is not looked up or normalized: "." and ".." parts stay in it, and whether it is a
// folder is the caller's word.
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
    // A base of "/" already ends in the separator, so "a" gives "/a" there and "/tmp/a" under
    // "/tmp".
    return CFStandIn::NewURL(base + (base[base.size() - 1] == '/' ? "" : "/") + text, isDirectory != 0);
}

// The unnamed argument has no effect, as the stored path is already absolute.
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

extern "C" CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                            CFIndex length, Boolean isDirectory)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFURLCreateFromFileSystemRepresentation"))
        return nullptr;
    if (!buffer || length <= 0)
        return nullptr;
    const std::string text(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    // The path goes on as a C string, so a zero inside would silently shorten it: "/a", zero, "b"
    // would become "/a".
    if (text.find('\0') != std::string::npos)
        return nullptr;
    CFStringRef path = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    if (!path)
        return nullptr;
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, isDirectory);
    // The URL holds its own copy of the text, so the temporary string is released whether or not
    // the URL was made.
    CFRelease(path);
    return url;
}

extern "C" CFStringRef CFURLCopyPath(CFURLRef url)
{
    if (!url)
    {
        CFStandIn::Report("CFURLCopyPath with a null URL");
        return nullptr;
    }
    static const char kPlain[] = "-._~/!$&'()*+,;=:@";
    static const char kDigits[] = "0123456789ABCDEF";
    std::string path;
    std::string source = url->m_Path;
    // A folder's path ends in a slash in its URL form: the folder "/a b" comes out as "/a%20b/".
    // One that already has the slash does not get a second.
    if (url->m_IsDirectory && (source.empty() || source[source.size() - 1] != '/'))
        source += '/';
    for (unsigned char c : source)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            (c != 0 && std::strchr(kPlain, c)))
            path += static_cast<char>(c);
        else
        {
            path += '%';
            path += kDigits[c >> 4];
            path += kDigits[c & 15];
        }
    }
    return CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
}

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The caller releases one reference in each successful case, even when the original string itself
// is returned. Decoding is a single pass: "%2541" becomes "%41", not "A".
extern "C" CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef allocator, CFStringRef originalString,
                                                                  CFStringRef charactersToLeaveEscaped)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFURLCreateStringByReplacingPercentEscapes"))
        return nullptr;
    if (!originalString)
    {
        CFStandIn::Report("CFURLCreateStringByReplacingPercentEscapes with a null string");
        return nullptr;
    }
    if (!charactersToLeaveEscaped)
        return static_cast<CFStringRef>(CFRetain(originalString));
    const std::string& text = originalString->m_Text;
    const std::string& keep = charactersToLeaveEscaped->m_Text;
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            result += text[i];
            continue;
        }
        // An escape needs two digits after the percent sign. With "%4" at the end of the text,
        // high is -1, low follows it, and the whole call gives null.
        const int high = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low < 0)
            return nullptr;
        const char c = static_cast<char>(high * 16 + low);
        // For "%2F", c is 2 * 16 + 15 = 47, a slash. If the slash is in keep, the three original
        // characters are copied unchanged.
        if (c != 0 && keep.find(c) != std::string::npos)
            result.append(text, i, 3);
        else if (c == 0)
            return nullptr;
        else
            result += c;
        // Steps over the two digits; the loop's own increment steps over the percent sign.
        i += 2;
    }
    // Decoded bytes need not be UTF-8: "%FF" yields a lone FF, which this call refuses with null.
    return CFStringCreateWithCString(nullptr, result.c_str(), kCFStringEncodingUTF8);
}
