#include "Zolva/Math/Formula/ParseClassicDouble.h"

#include "Zolva/Core/CoreUtilities/ClassicLocale.h"

#include <cstdlib>

namespace Zolva {
namespace Math {

int ParseClassicDouble(const char* text, double& value)
{
    value = 0.0;
    if (!text)
        return 0;
    char* end = nullptr;
    const locale_t classic = Zolva::CoreUtilities::ClassicLocale();
    value = classic ? strtod_l(text, &end, classic) : std::strtod(text, &end);
    return static_cast<int>(end - text);
}

} // namespace Math
} // namespace Zolva
