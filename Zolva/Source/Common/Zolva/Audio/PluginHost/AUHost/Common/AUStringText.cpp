#include "Zolva/Audio/PluginHost/AUHost/Common/AUStringText.h"

#include <vector>

namespace Zolva {
namespace Audio {
namespace AUHost {

bool AUStringToText(CFStringRef string, Core::CCharString& text)
{
    text = "";
    if (!string)
        return false;
    if (const char* direct = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
    {
        text = direct;
        return true;
    }
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8);
    if (size < 0)
        return false;
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8))
        return false;
    text = buffer.data();
    return true;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
