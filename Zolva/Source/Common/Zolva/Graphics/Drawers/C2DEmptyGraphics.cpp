/*
 * Answers size, transparency and hit-test queries for a drawer whose Draw does nothing. HitTest
 * checks the sensitivity flag first, then reads the inherited size afresh, so a resize changes the
 * hit area at once.
 */
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"

namespace Zolva {
namespace Graphics {

C2DEmptyGraphics::C2DEmptyGraphics(bool transparent, bool mouseSensitive)
    : m_Transparent(transparent), m_MouseSensitive(mouseSensitive)
{
}

void C2DEmptyGraphics::Draw(IDrawSurface&, const ISimple2DRegion*)
{
}

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (!m_MouseSensitive)
        return false;
    const Core::C2DSize size = GetSize();
    return point.GetX() >= 0 && point.GetX() < size.GetWidth() && point.GetY() >= 0 &&
           point.GetY() < size.GetHeight();
}

bool C2DEmptyGraphics::IsTransparent() const
{
    return m_Transparent;
}

} // namespace Graphics
} // namespace Zolva
