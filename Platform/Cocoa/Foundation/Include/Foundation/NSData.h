#pragma once

#include "Foundation/NSObject.h"

// An immutable block of bytes. Answers +dataWithBytes:length: (autoreleased), -initWithBytes:length: (a copy
// of the bytes; a null pointer with a non-zero length gives nil and a message), -bytes (null for an empty
// block; valid while the data lives) and -length.
struct NSData : NSObject
{
};
