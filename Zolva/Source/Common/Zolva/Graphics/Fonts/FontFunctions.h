#pragma once

#include <CoreText/CTFont.h>

namespace Zolva {
namespace Graphics {

class CFontManager;
class IFont;
class IFontDescription;

// A new native font of the description (caller owns), or null: the face at height × 0.75 points, with the italic
// and bold faces when the description is italic or has weight 700 (other weights are regular).
CTFontRef CreateNativeFont(const IFontDescription& description);
// Fills the description from a native font: face = its family (empty when not ASCII), height = points × 4/3
// (truncated), italic and bold (weight 700) from its traits, quality clear-type, no underline, no escapement.
void DescribeNativeFont(CTFontRef font, IFontDescription& description);
// The user-interface font, retained once more for the caller.
CTFontRef GetSystemFont();
// The process-wide font manager and default font (the user-interface font), made on first use under the runtime's
// one-time initialisation and destroyed at exit (the default font first). Callers that need a font of their own
// clone the default font.
CFontManager& GetSharedFontManager();
IFont& GetDefaultFont();
IFontDescription& GetDefaultFontDescription();
// Private font files are not supported on this platform: LoadFontFile answers false and does nothing, UnloadFontFile
// does nothing.
bool LoadFontFile(const char* path);
void UnloadFontFile(const char* path);

} // namespace Graphics
} // namespace Zolva
