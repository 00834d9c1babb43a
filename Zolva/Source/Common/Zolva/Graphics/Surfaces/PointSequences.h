#pragma once

namespace Zolva {
namespace Graphics {

// The point-list operations of every surface, over integer or float points: DrawLine between consecutive points
// (nothing for fewer than two or a null list) and DrawPoint for each point.
template <class S, class P>
void DrawEachPair(S& surface, const P* points, int count)
{
    if (!points)
        return;
    for (int i = 1; i < count; ++i)
        surface.DrawLine(points[i - 1], points[i]);
}

template <class S, class P>
void DrawEachPoint(S& surface, const P* points, int count)
{
    if (!points)
        return;
    for (int i = 0; i < count; ++i)
        surface.DrawPoint(points[i]);
}

} // namespace Graphics
} // namespace Zolva
