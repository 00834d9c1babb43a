#pragma once

#include "CoreFoundation/CFString.h"
#include "CoreGraphics/CGAffineTransform.h"

struct CTStandInFont;
typedef const struct CTStandInFont* CTFontRef;

typedef uint32_t CTFontSymbolicTraits;
enum
{
    kCTFontItalicTrait = 1 << 0,
    kCTFontBoldTrait = 1 << 1
};

typedef uint32_t CTFontUIFontType;
enum
{
    kCTFontSystemFontType = 2
};

#ifdef __cplusplus
extern "C" {
#endif

// Fonts are found by family name through fontconfig: an unknown family gives fontconfig's closest match. Size 0
// means 12 points. A transformation matrix is not implemented (message, null).
CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix);
// The same family with the traits of `value` inside `mask` replaced; null when the family has no such face.
// Size 0 keeps the font's size.
CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform* matrix,
                                             CTFontSymbolicTraits value, CTFontSymbolicTraits mask);
// The user-interface font: the face and size of the stand-in's setting (CTStandInSetSystemFont); size 0 keeps
// the setting's size. Only the system font type is implemented.
CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size, CFStringRef language);
CFStringRef CTFontCopyFamilyName(CTFontRef font);
CGFloat CTFontGetSize(CTFontRef font);
CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font);
CGFloat CTFontGetAscent(CTFontRef font);
CGFloat CTFontGetDescent(CTFontRef font);

#ifdef __cplusplus
}
#endif
