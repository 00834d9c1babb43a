/*
 * Maps channel counts and product categories to host numbers through bounds-checked table lookups.
 */
#include "ZolvaExt/RTASPlugin/RTASStemFormats.h"

namespace ZolvaExt {
namespace RTASPlugin {

int32_t GetStemFormat(int channelCount, int variant)
{
    // Indexed by channel count; the skipped values 4, 7 and 9 are variant 1's, so 6 channels give
    // 6 here and 7 there.
    static const int32_t s_Variant0[] = {-1, 0, 1, 2, 3, 5, 6, 8, 10};
    switch (variant)
    {
    case 0:
        return channelCount >= 0 && channelCount <= 8 ? s_Variant0[channelCount] : kNoStemFormat;
    case 1:
        return channelCount == 4 ? 4 : channelCount == 6 ? 7 : channelCount == 7 ? 9 : kNoStemFormat;
    case 2:
        return kNoStemFormat;
    default:
        return -1;
    }
}

int32_t GetHostCategory(int productCategory)
{
    static const int32_t s_Categories[] = {0, 2, 8192, 1, 8192, 32, 0, 2048, 2048, 0, 0, 0};
    // The limit must match the table's twelve entries.
    if (productCategory < 0 || productCategory > 11)
        return 0;
    return s_Categories[productCategory];
}

} // namespace RTASPlugin
} // namespace ZolvaExt
