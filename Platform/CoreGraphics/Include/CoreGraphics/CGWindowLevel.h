#pragma once

#include <stdint.h>

typedef int32_t CGWindowLevel;
typedef int32_t CGWindowLevelKey;

enum
{
    kCGNormalWindowLevelKey = 4,
    kCGFloatingWindowLevelKey = 5,
    kCGScreenSaverWindowLevelKey = 13
};

#ifdef __cplusplus
extern "C" {
#endif

// The window level of a key: normal 0, floating 3, screen saver 1000. Other keys are not implemented: a
// message, and 0.
CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

#ifdef __cplusplus
}
#endif
