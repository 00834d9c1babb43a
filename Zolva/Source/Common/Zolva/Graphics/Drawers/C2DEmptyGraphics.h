#pragma once

#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace Graphics {

// A drawer that draws nothing: the rectangle of invisible widgets and of empty skin elements. Its transparency
// and its mouse sensitivity are fixed at construction; a mouse-sensitive one is hit exactly at the points
// (x, y) with 0 <= x < width and 0 <= y < height of its size (none while 0 x 0), an insensitive one nowhere.
// Owned by its widget; GUI thread only.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    C2DEmptyGraphics(bool transparent, bool mouseSensitive);

    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    bool IsMouseSensitive() const { return m_MouseSensitive; }

private:
    bool m_Transparent;
    bool m_MouseSensitive;
};

} // namespace Graphics
} // namespace Zolva
