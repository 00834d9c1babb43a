/*
 * Maps three window level keys to fixed numbers; any other key is reported and gets 0, like a
 * normal window.
 */
#include "CoreGraphics/CGWindowLevel.h"

#include "Objects.h"

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    switch (key)
    {
    case kCGNormalWindowLevelKey:
        return 0;
    case kCGFloatingWindowLevelKey:
        return 3;
    case kCGScreenSaverWindowLevelKey:
        return 1000;
    default:
        CGStandIn::Report("CGWindowLevelForKey: the key %d is not implemented", static_cast<int>(key));
        return 0;
    }
}
