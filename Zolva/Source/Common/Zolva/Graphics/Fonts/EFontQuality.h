#pragma once

namespace Zolva {
namespace Graphics {

// How text is rendered; only FontQualityNoAntiAlias changes drawing (anti-aliasing off).
enum EFontQuality
{
    FontQualityDefault = 0,     // "default"
    FontQualityAntiAlias = 1,   // "anti_alias"
    FontQualityClearType = 2,   // "cleartype"
    FontQualityNoAntiAlias = 3  // "no_anti_alias"
};

} // namespace Graphics
} // namespace Zolva
