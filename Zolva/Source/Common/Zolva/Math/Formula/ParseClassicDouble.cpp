#include "Zolva/Math/Formula/ParseClassicDouble.h"

#include <cstdlib>
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace Zolva {
namespace Math {

namespace {

// Kept for the whole process; null when the system could not make it (out of memory), in which case numbers are
// read in the calling thread's locale.
locale_t ClassicLocale()
{
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

} // namespace

int ParseClassicDouble(const char* text, double& value)
{
    value = 0.0;
    if (!text)
        return 0;
    char* end = nullptr;
    const locale_t classic = ClassicLocale();
    value = classic ? strtod_l(text, &end, classic) : std::strtod(text, &end);
    return static_cast<int>(end - text);
}

} // namespace Math
} // namespace Zolva
