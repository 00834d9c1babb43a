#pragma once

#include "Foundation/NSObject.h"

// Bundles over the CoreFoundation stand-in's bundles (folders holding a shared object). +bundleWithPath: answers
// an autoreleased bundle of an existing folder (nil otherwise); -classNamed: loads the bundle's executable (which
// registers its classes with the object runtime as it loads) and answers the run-time class of that name, Nil
// when the executable does not load or no class has the name; -bundlePath answers the folder (autoreleased).
struct NSBundle : NSObject
{
};
