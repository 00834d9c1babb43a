#pragma once

namespace Zolva {
namespace Graphics {

// How a text drawer shortens a text that is too wide.
enum ETextTruncation
{
    TextTruncationNone = 0,
    TextTruncationTruncate = 1,  // "truncate": cut characters off the end
    TextTruncationEllipsis = 2,  // "ellipsis": cut and add "..."
    TextTruncationAbbreviate = 3 // "abbreviate": abbreviate the text
};

} // namespace Graphics
} // namespace Zolva
