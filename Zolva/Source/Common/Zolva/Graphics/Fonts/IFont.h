#pragma once

#include "Zolva/Graphics/Fonts/IFontDescription.h"

#include <CoreText/CTFont.h>

namespace Zolva {
namespace Graphics {

// A font description that can give its native font, made or fetched on demand.
class IFont : public virtual IFontDescription
{
public:
    // A new font of the same class with a copy of the description and no native font yet (caller owns).
    virtual IFont* Clone() const = 0;
    // The native font of the current description (null when it cannot be made); the font keeps ownership.
    virtual CTFontRef GetNativeFont() = 0;
    virtual CTFontRef GetNativeFont() const = 0;
};

} // namespace Graphics
} // namespace Zolva
