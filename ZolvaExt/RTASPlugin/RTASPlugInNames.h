#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace ZolvaExt {
namespace RTASPlugin {

// The names a host shows for a product: five names joined with "\n" (no newline at the end), the full name with
// its edition suffix rewritten (" (Dual)" becomes " Dual", " (Mono)" becomes " M", " (Stereo)" goes), cut to 31
// characters, then the short name (the full name when it has none) without its edition suffix except " Dual",
// cut to 16, 12, 8 and 4 characters. Any thread.
Zolva::Core::CCharString BuildPlugInNames(const Zolva::Audio::DSP::IConstFilterProductInfo& productInfo);

// The text without its " (Stereo)" and " (Mono)" suffixes, with " (Dual)" turned into " Dual" (also without the
// leading space).
Zolva::Core::CCharString CleanShortName(const Zolva::Core::CCharString& text);

} // namespace RTASPlugin
} // namespace ZolvaExt
