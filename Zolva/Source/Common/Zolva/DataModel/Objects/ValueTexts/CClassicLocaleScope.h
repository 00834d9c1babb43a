#pragma once

#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace Zolva {
namespace DataModel {
namespace Objects {

// Switches the calling thread to the classic "C" locale for its lifetime, so that the number formatting and
// parsing of the converters use "." as the decimal point whatever locale the host application set; the
// thread's previous locale comes back on destruction. Other threads are not affected. Lives on the stack of one
// conversion. The classic locale object is created once per process, on first use; nothing else allocates.
class CClassicLocaleScope
{
public:
    CClassicLocaleScope();
    ~CClassicLocaleScope();

    CClassicLocaleScope(const CClassicLocaleScope&) = delete;
    CClassicLocaleScope& operator=(const CClassicLocaleScope&) = delete;

private:
    // The thread's locale before the switch; null when no switch took place.
    locale_t m_Previous;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
