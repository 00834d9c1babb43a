#pragma once

#include <cstddef>

namespace Zolva {
namespace Graphics {

class CFontDescription;

// The font cache's hash: FNV-1a of the face only, so all sizes and styles of a face share a bucket chain.
class CFontDescriptionHash
{
public:
    size_t operator()(const CFontDescription& description) const;
};

} // namespace Graphics
} // namespace Zolva
