/*
 * Brackets a conversion with two uselocale calls on the same thread, one in the constructor and
 * one in the destructor.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

#include "Zolva/Core/CoreUtilities/ClassicLocale.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CClassicLocaleScope::CClassicLocaleScope() : m_Previous(static_cast<locale_t>(0))
{
    const locale_t classic = Zolva::CoreUtilities::ClassicLocale();
    // For a thread without a locale of its own uselocale returns LC_GLOBAL_LOCALE, which is not
    // null, so that state is restored too.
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
