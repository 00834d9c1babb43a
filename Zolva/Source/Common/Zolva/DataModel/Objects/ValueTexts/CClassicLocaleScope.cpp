#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Kept for the whole process; null when the system could not create it, in which case conversions run in the
// thread's current locale.
locale_t ClassicLocale()
{
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

} // namespace

CClassicLocaleScope::CClassicLocaleScope() : m_Previous(static_cast<locale_t>(0))
{
    const locale_t classic = ClassicLocale();
    if (classic)
        m_Previous = uselocale(classic);
}

CClassicLocaleScope::~CClassicLocaleScope()
{
    if (m_Previous)
        uselocale(m_Previous);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
