#pragma once

#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

// A surface adapted over a native CoreGraphics context.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Hands the context back to the caller: the surface then draws nothing and releases nothing.
    virtual CGContextRef DetachNativeContext() = 0;
    // The one-line size of the text in the current font (or the system default without a font).
    virtual Core::C2DSize MeasureText(const char* text) = 0;
};

} // namespace Graphics
} // namespace Zolva
