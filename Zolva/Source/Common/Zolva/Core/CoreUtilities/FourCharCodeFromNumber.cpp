/*
 * Works on the decimal text rather than on the value, so a minus sign takes up a character.
 */
#include "Zolva/Core/CoreUtilities/FourCharCodeFromNumber.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"

namespace Zolva {
namespace CoreUtilities {

uint32_t FourCharCodeFromNumber(int number)
{
    Core::CCharString text;
    Core::IntToString(number, text);
    const int length = text.GetLength();
    const char* digits = text.GetString();
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Negative while the text is too short: 7 has length 1, so the indexes run from -3 to 0.
        const int index = length - 4 + i;
        const char c = index >= 0 ? digits[index] : '0';
        code = (code << 8) | static_cast<uint8_t>(c);
    }
    return code;
}

} // namespace CoreUtilities
} // namespace Zolva
