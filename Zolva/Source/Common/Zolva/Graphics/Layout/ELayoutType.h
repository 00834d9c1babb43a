#pragma once

namespace Zolva {
namespace Layout {

// How a group arranges its children. The numbers are stored and published as they are; their texts are
// "horizontal;vertical;stack". The type holds any int, so a value written from outside stays defined.
enum ELayoutType : int
{
    LayoutHorizontal = 0,
    LayoutVertical = 1,
    LayoutStack = 2
};

} // namespace Layout
} // namespace Zolva
