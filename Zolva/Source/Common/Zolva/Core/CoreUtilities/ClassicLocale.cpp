/*
 * Keeps one locale in a function-local static; a failed creation is kept too, not retried.
 */
#include "Zolva/Core/CoreUtilities/ClassicLocale.h"

namespace Zolva {
namespace CoreUtilities {

locale_t ClassicLocale()
{
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

} // namespace CoreUtilities
} // namespace Zolva
