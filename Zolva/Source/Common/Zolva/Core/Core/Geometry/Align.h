#pragma once

namespace Zolva {
namespace Core {
namespace Align {

// Horizontal placement of content inside a larger box. The numbers are stored and published as they are; the
// type holds any int, so a value written from outside (a published property) stays defined when read back.
enum EHAlign : int
{
    HAlignLeft = 0,
    HAlignCenter = 1,
    HAlignRight = 2
};

// Vertical placement of content inside a larger box.
enum EVAlign : int
{
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2
};

} // namespace Align
} // namespace Core
} // namespace Zolva
