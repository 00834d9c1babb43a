#pragma once

#include <cstdint>

namespace Zolva {
namespace SkinEngine {

// The four-character code of a number's decimal text: its last four characters, right-aligned and padded with
// "0" on the left, packed big-endian (first character in the top byte). 21 gives "0021", 123456 gives "3456".
// Any thread; no allocation.
uint32_t NumberToFourCharCode(int number);

} // namespace SkinEngine
} // namespace Zolva
