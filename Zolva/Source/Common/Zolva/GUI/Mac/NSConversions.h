#pragma once

// Strings and colours handed to Cocoa. Run inside an autorelease pool (the colour conversions create
// temporary objects).

#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

// A new NSString of the UTF-8 text ("" for none); the caller releases it.
id MakeNSString(const char* utf8);
// A calibrated RGB colour of the bytes (each times 1/255) with alpha 1, retained for the caller.
id MakeNSColor(unsigned char red, unsigned char green, unsigned char blue);
// The colour's bytes (each component times 255, truncated) in the calibrated RGB space, else the device RGB
// space; black for a colour that converts to neither (a named colour) or none.
void NSColorToRGB(id color, unsigned char& red, unsigned char& green, unsigned char& blue);

} // namespace Private
} // namespace GUI
} // namespace Zolva
