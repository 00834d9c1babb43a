#include "Zolva/Audio/PluginHost/AUHost/Common/AUStringText.h"

#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

bool AUStringToText(CFStringRef string, Core::CCharString& text)
{
    // A string that holds its text in UTF-8 is taken as it is, without the conversion's buffer.
    if (string)
    {
        if (const char* direct = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
        {
            text = direct;
            return true;
        }
    }
    return GUI::CFStringToString(string, text);
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
