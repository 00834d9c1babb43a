#pragma once

#include "Foundation/NSObject.h"

// An immutable array that retains its elements. Answers +arrayWithObjects:count: (autoreleased),
// -initWithObjects:count:, -count and -objectAtIndex: (nil and a message for an index past the end).
struct NSArray : NSObject
{
};
