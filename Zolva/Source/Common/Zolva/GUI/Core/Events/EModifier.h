#pragma once

namespace Zolva {
namespace GUI {

// The modifier keys and mouse buttons events answer for.
enum EModifier
{
    kModifierOption = 0,
    kModifierShift = 1,
    kModifierControl = 2
};

enum EMouseButton
{
    kMouseButtonLeft = 0,
    kMouseButtonRight = 1,
    kMouseButtonMiddle = 2
};

} // namespace GUI
} // namespace Zolva
