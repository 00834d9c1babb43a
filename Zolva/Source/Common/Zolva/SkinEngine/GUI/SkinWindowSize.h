#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace AppEngine {

// The largest skin window: at most 16,384 pixels wide and high, and at most 16,777,216 pixels in all (64 MiB of
// 32-bit pixels; 4,096 x 4,096, or 16,384 x 1,024). A skin whose SKIN element asks for more, or whose content
// lays its window out larger, does not load.
const int kMaxSkinWindowSide = 16384;
const long long kMaxSkinWindowArea = 1LL << 24;

// Why a window of the size is refused: "" when it is within the bounds (negative sides are the caller's business);
// else "a window of <width> x <height> pixels, more than 16384 wide or high or 16777216 in all".
Core::CCharString CheckSkinWindowSize(long long width, long long height);

} // namespace AppEngine
} // namespace Zolva
