#pragma once

namespace Zolva {
namespace Layout {

// Alignment numbers are the same both ways: 0 left or top, 2 right or bottom, anything else center.

// Where a piece of the given size starts inside a box: after the margin (0), before the far margin (2), or
// centered in the whole box, margins left out (anything else).
inline int AlignIn(int align, int start, int extent, int size, int margin)
{
    if (align == 0)
        return start + margin;
    if (align == 2)
        return start + extent - size - margin;
    return start + (extent - size) / 2;
}

// The shift of content aligned inside a box of another extent: none (0), all of the difference (2), or half of
// it (anything else).
inline int AlignShift(int align, int extent, int content)
{
    if (extent == content || align == 0)
        return 0;
    if (align == 2)
        return extent - content;
    return (extent - content) / 2;
}

} // namespace Layout
} // namespace Zolva
