#pragma once

#include "Foundation/NSObject.h"

// A number object. Answers +numberWithInteger:, +numberWithInt: (autoreleased), -initWithInteger:,
// -integerValue and -intValue.
struct NSNumber : NSObject
{
};
