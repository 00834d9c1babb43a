#pragma once

#include "CoreFoundation/CFString.h"

#ifdef __cplusplus
extern "C" {
#endif

// Attribute keys of CTLineCreateWithAttributedString: a CTFont, a CGColor, a CFNumber (0 none, 1 single).
extern const CFStringRef kCTFontAttributeName;
extern const CFStringRef kCTForegroundColorAttributeName;
extern const CFStringRef kCTUnderlineStyleAttributeName;

#ifdef __cplusplus
}
#endif

enum
{
    kCTUnderlineStyleNone = 0,
    kCTUnderlineStyleSingle = 1
};
