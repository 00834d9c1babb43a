/*
 * Checks a window size against the limits and words the refusal.
 */
#include "Zolva/SkinEngine/GUI/SkinWindowSize.h"

#include <cstdio>

namespace Zolva {
namespace AppEngine {

Core::CCharString CheckSkinWindowSize(long long width, long long height)
{
    Core::CCharString refusal;
    // Sides are tested first, so the product stays within 16384 x 16384 and cannot overflow. For
    // example, 5000 x 4000 passes the sides but fails on area.
    if (width <= kMaxSkinWindowSide && height <= kMaxSkinWindowSide &&
        (width <= 0 || height <= 0 || width * height <= kMaxSkinWindowArea))
        return refusal;
    char text[128];
    std::snprintf(text, sizeof(text), "a window of %lld x %lld pixels, more than %d wide or high or %lld in all", width,
                  height, kMaxSkinWindowSide, kMaxSkinWindowArea);
    refusal.Assign(text);
    return refusal;
}

} // namespace AppEngine
} // namespace Zolva
