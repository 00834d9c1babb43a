#pragma once

// A test subclass of NSObject that counts its deallocations and can autorelease another tracked object while it
// is being deallocated.

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

namespace TrackedObject {

// Deallocations since the last Reset.
int DeallocCount();
void Reset();
// A new tracked object (retain count 1). With chained, its dealloc autoreleases a new tracked object.
id New(bool chained = false);

} // namespace TrackedObject
