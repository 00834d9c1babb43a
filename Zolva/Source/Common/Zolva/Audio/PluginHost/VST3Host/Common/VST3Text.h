#pragma once

#include <string>

#include "VST3/Types.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The plug-in's UTF-16 text, read up to its terminating zero or at most maxCount units, as UTF-8. A lone
// surrogate becomes U+FFFD.
std::string VST3TextToUTF8(const ::VST3::char16* text, int maxCount);

// The UTF-8 text as UTF-16 with a terminating zero; invalid bytes become U+FFFD. Null reads as "".
std::u16string VST3TextFromUTF8(const char* text);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
