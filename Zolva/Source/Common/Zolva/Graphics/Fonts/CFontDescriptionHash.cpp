/*
 * Hashes cache keys by face; adding width, quality, underline or the style flag would let
 * identical descriptions hash apart.
 */
#include "Zolva/Graphics/Fonts/CFontDescriptionHash.h"

#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"

namespace Zolva {
namespace Graphics {

size_t CFontDescriptionHash::operator()(const CFontDescription& description) const
{
    return CoreUtilities::CCharStringHash::Hash(description.GetFace());
}

} // namespace Graphics
} // namespace Zolva
