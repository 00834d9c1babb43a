#pragma once

#include <cstdint>

namespace ZolvaExt {
namespace RTASPlugin {

// The host's numbers for channel layouts and plug-in categories. Any thread; no state.

// The value of GetStemFormat for a channel count that has no stem format in a variant.
const int32_t kNoStemFormat = -100;

// The host's stem format of a channel count in a stem variant: variant 0 covers 0 to 8 channels (0 gives -1),
// variant 1 the alternative layouts of 4, 6 and 7 channels, variant 2 none; any other variant gives -1.
int32_t GetStemFormat(int channelCount, int variant);

// The host's category of a product category number (0 above 11 and below 0).
int32_t GetHostCategory(int productCategory);

} // namespace RTASPlugin
} // namespace ZolvaExt
