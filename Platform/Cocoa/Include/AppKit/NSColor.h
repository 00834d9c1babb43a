#pragma once

#include "Foundation/NSString.h"

// A colour: +colorWithCalibratedRed:green:blue:alpha: and +colorWithDeviceRed:green:blue:alpha: (components as
// given, autoreleased), +colorWithCatalogName:colorName: (a named colour, autoreleased), -colorSpaceName,
// -colorUsingColorSpaceName: (an RGB colour in either RGB space, autoreleased; nil for a named colour or another
// space), -getRed:green:blue:alpha: (RGB colours only), -redComponent, -greenComponent, -blueComponent,
// -alphaComponent; the system colours +textColor (black) and +textBackgroundColor (white), device RGB colours,
// autoreleased.
struct NSColor : NSObject
{
};

extern "C" NSString* NSCalibratedRGBColorSpace;
extern "C" NSString* NSDeviceRGBColorSpace;
extern "C" NSString* NSNamedColorSpace;
