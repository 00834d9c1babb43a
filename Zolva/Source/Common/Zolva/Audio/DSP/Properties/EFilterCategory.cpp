/*
 * Looks up the RTAS number with the category as table index, so entries follow the enum's order: 3
 * gives 1.
 */
#include "Zolva/Audio/DSP/Properties/EFilterCategory.h"

namespace Zolva {
namespace Audio {
namespace DSP {

int FilterCategoryToRTASCategory(int category)
{
    static const int kRTASCategories[] = {0, 2, 8192, 1, 8192, 32, 0, 2048, 2048, 0, 0, 0};
    if (category < 0 || category > kCategoryOther)
        return 0;
    return kRTASCategories[category];
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
