/*
 * Packs the last four characters of a number's decimal text into one integer.
 */
#include "Zolva/SkinEngine/Utilities/NumberToFourCharCode.h"

#include <cstdio>

namespace Zolva {
namespace SkinEngine {

uint32_t NumberToFourCharCode(int number)
{
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", number);
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
    {
        // For 21 the length is 2, so index runs -2, -1, 0, 1.
        const int index = length - 4 + i;
        const char c = index >= 0 ? text[index] : '0';
        code = (code << 8) | static_cast<uint8_t>(c);
    }
    return code;
}

} // namespace SkinEngine
} // namespace Zolva
