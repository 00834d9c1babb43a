#pragma once

// Basic types of the Foundation stand-in. Objects are those of the GNU object runtime; C++ code sends them
// messages through ObjCSend (CocoaStandIn/MessageSend.h).

#include <objc/runtime.h>

typedef long NSInteger;
typedef unsigned long NSUInteger;
