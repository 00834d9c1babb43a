#pragma once

#include "Foundation/NSObject.h"

// An immutable UTF-8 string. Answers +stringWithUTF8String: (autoreleased), -init (the empty string),
// -initWithUTF8String: and -UTF8String (valid while the string lives), -length and -characterAtIndex: (UTF-16
// code units), -isEqualToString: and -isEqual: (same text). A null or invalid UTF-8 text gives nil.
struct NSString : NSObject
{
};
