/*
 * Shortens a text by deleting single spaces, last one first.
 */
#include "Zolva/Core/CoreUtilities/SqueezeSpaces.h"

#include <string>

using Zolva::Core::CCharString;

namespace Zolva {
namespace CoreUtilities {

CCharString SqueezeSpaces(const CCharString& text, int maxLength)
{
    const int length = text.GetLength();
    int excess = length - maxLength;
    if (excess <= 0)
        return text;
    const char* source = text.GetString();
    std::string kept(source, static_cast<size_t>(length));
    // Going backwards keeps the indexes still to be visited valid after an erase. 'a b c' with 4
    // has excess 1 and loses only the space at index 3.
    for (int i = length - 1; i >= 0 && excess > 0; --i)
        if (kept[static_cast<size_t>(i)] == ' ')
        {
            kept.erase(static_cast<size_t>(i), 1);
            --excess;
        }
    return CCharString(kept.c_str());
}

} // namespace CoreUtilities
} // namespace Zolva
