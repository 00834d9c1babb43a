/*
 * Lets the font cache compare keys by the same rule that CopyFrom uses to skip a copy.
 */
#include "Zolva/Graphics/Fonts/CFontDescriptionEquals.h"

#include "Zolva/Graphics/Fonts/CFontDescription.h"

namespace Zolva {
namespace Graphics {

bool CFontDescriptionEquals::operator()(const CFontDescription& a, const CFontDescription& b) const
{
    return CFontDescription::IsIdentical(a, b);
}

} // namespace Graphics
} // namespace Zolva
