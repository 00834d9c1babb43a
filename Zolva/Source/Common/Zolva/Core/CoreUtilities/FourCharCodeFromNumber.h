#pragma once

#include <cstdint>

namespace Zolva {
namespace CoreUtilities {

// The four-character code of a number's decimal text: its last four characters, or all of them with "0"
// characters in front to make four, packed with the first character in the most significant byte. 7 gives
// '0007', 12345 gives '2345', -7 gives '00-7'. The host adapter codes its effect types with it. Any thread.
uint32_t FourCharCodeFromNumber(int number);

} // namespace CoreUtilities
} // namespace Zolva
