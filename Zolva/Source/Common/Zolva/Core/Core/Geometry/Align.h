#pragma once

namespace Zolva {
namespace Core {
namespace Align {

// Horizontal placement of content inside a larger box. The numbers are stored and published as they are.
enum EHAlign
{
    HAlignLeft = 0,
    HAlignCenter = 1,
    HAlignRight = 2
};

// Vertical placement of content inside a larger box.
enum EVAlign
{
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2
};

} // namespace Align
} // namespace Core
} // namespace Zolva
