#pragma once

#include "Foundation/NSObject.h"

// The drawing context of the calling thread while a window draws its views: +currentContext (nil outside),
// -graphicsPort (the CGContextRef), -isFlipped (whether the view being drawn is flipped).
struct NSGraphicsContext : NSObject
{
};
