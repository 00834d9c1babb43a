#pragma once

#include <CoreFoundation/CFString.h>

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The string's text in UTF-8 into `text`; false, leaving `text` empty, for null or a string that cannot be
// converted. Allocates; not for the audio thread.
bool AUStringToText(CFStringRef string, Core::CCharString& text);

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
