#pragma once

namespace Zolva {
namespace Layout {

// How a group arranges its children. The numbers are stored and published as they are; their texts are
// "horizontal;vertical;stack".
enum ELayoutType
{
    LayoutHorizontal = 0,
    LayoutVertical = 1,
    LayoutStack = 2
};

} // namespace Layout
} // namespace Zolva
