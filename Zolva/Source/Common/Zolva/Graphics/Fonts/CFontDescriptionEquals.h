#pragma once

namespace Zolva {
namespace Graphics {

class CFontDescription;

// The font cache's key equality: CFontDescription::IsIdentical (face, height, weight, italic, escapement).
class CFontDescriptionEquals
{
public:
    bool operator()(const CFontDescription& a, const CFontDescription& b) const;
};

} // namespace Graphics
} // namespace Zolva
