#pragma once

#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace Zolva {
namespace CoreUtilities {

// The classic "C" locale, created once per process on first use and kept for the whole process; null when the
// system could not create it (out of memory), in which case callers work in the calling thread's locale.
locale_t ClassicLocale();

} // namespace CoreUtilities
} // namespace Zolva
