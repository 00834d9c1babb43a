#pragma once

// Base types of the CoreGraphics stand-in. Contexts, images, colour spaces, colours, data providers and layers
// are CoreFoundation objects: Create and Copy functions hand the caller one reference, given back with CFRelease
// or the type's own Release function (which accepts null).

#include "CoreFoundation/CFBase.h"

#include <stddef.h>
#include <stdint.h>

typedef double CGFloat;
