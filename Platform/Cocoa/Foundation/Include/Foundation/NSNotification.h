#pragma once

#include "Foundation/NSString.h"

// A notification: -name and -object (neither retained beyond the notification's life).
struct NSNotification : NSObject
{
};

// The process's notification centre (+defaultCenter, never freed). -addObserver:selector:name:object: records an
// observation (observer and object are not retained; a nil name or object matches any); -removeObserver: and
// -removeObserver:name:object: drop the matching observations (nil matches any); -postNotificationName:object:
// sends the selector (no result, the notification as its argument) to every matching observer, in the order they
// were added, on the posting thread. Re-entrancy: an observation removed during a post before its turn is not
// sent; one added during a post is not sent in that post. Names compare by their UTF-8 text.
struct NSNotificationCenter : NSObject
{
};
