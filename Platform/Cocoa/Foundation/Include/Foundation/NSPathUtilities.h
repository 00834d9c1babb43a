#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSString.h"

typedef NSUInteger NSSearchPathDirectory;
enum
{
    NSApplicationDirectory = 1,
    NSLibraryDirectory = 5,
    NSDocumentDirectory = 9,
    NSApplicationSupportDirectory = 14
};

typedef NSUInteger NSSearchPathDomainMask;
enum
{
    NSUserDomainMask = 1,
    NSLocalDomainMask = 2
};

// The standard folders of the given kind in the given domains, user domain first, as an autoreleased array of
// strings (empty when none). Where they lie on this platform, below the home folder of the user the process
// runs as (taken from the password database, never from the environment):
//   user Applications              ~/Applications
//   user Documents                 ~/Documents
//   user Library                   ~/Library
//   user Application Support       ~/Library/Application Support
//   local Applications             ~/.local/Applications
//   local Library                  ~/.local/Library
//   local Application Support      ~/.local/Library/Application Support
// With expandTilde the leading "~" is replaced by the home folder. Any other kind or domain is not implemented:
// it prints a message and adds nothing. Nothing is created on disk.
extern "C" NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                        NSSearchPathDomainMask domainMask, BOOL expandTilde);

// The folder for temporary files, as an autoreleased string ending in "/": the one set with
// CocoaStandInSetTemporaryFolder (CocoaStandIn/Settings.h), else "/tmp/". Nothing is created on disk.
extern "C" NSString* NSTemporaryDirectory(void);
