#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSGeometry.h"

// The one screen of the stand-in. +screens answers an autoreleased array holding it, +mainScreen the screen;
// -frame and -visibleFrame are (0, 0, width, height) of the stand-in setting (CocoaStandIn/Windows.h).
struct NSScreen : NSObject
{
};
