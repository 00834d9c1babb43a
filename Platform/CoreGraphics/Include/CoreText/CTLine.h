#pragma once

#include "CoreFoundation/CFAttributedString.h"
#include "CoreGraphics/CGContext.h"

struct CTStandInLine;
typedef const struct CTStandInLine* CTLineRef;

#ifdef __cplusplus
extern "C" {
#endif

// One line of text in the attributes of its first character (font, colour, underline); without a font, the
// system font at 12 points; without a colour, black.
CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string);
// The advance width; ascent, descent and leading of the font when asked.
double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading);
// The ink bounds relative to the text origin (y up).
CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context);
// Draws the line with its origin at the context's text position, through the text matrix and the CTM.
void CTLineDraw(CTLineRef line, CGContextRef context);

#ifdef __cplusplus
}
#endif
