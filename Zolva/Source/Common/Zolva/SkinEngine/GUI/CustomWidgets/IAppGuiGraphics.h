#pragma once

#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace AppEngine {

// The drawing delegate of an application object shown as a skin element. Sizes and positions are in pixels,
// positions relative to the element's widget. Called on the GUI thread only.
class IAppGuiGraphics
{
public:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // Draws into the native context of the drawing surface, with the widget's top-left corner at its origin.
    virtual void Draw(CGContextRef context) = 0;
    virtual bool IsTransparent() const = 0;
    virtual bool HitTest(int x, int y) const = 0;
    virtual ~IAppGuiGraphics() {}
};

} // namespace AppEngine
} // namespace Zolva
