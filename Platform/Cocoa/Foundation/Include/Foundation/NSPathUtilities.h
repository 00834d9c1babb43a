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
// strings (empty when none). On this platform the user's folders follow the XDG base directories, below the home
// folder ($HOME when it is an absolute path, else the password database's entry of the user the process runs as):
//   user Applications              ~/Applications
//   user Documents                 XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, default ~/Documents
//   user Library                   $XDG_CONFIG_HOME, default ~/.config
//   user Application Support       $XDG_DATA_HOME, default ~/.local/share
//   local Applications             ~/.local/Applications
//   local Library                  ~/.local/Library
//   local Application Support      ~/.local/Library/Application Support
// An XDG variable that is empty or not an absolute path is ignored, as the XDG rules say, and so is a documents
// line naming the home folder itself; user-dirs.dirs is read only when it is a regular file of at most 64 KiB.
// After the user's Documents, Library and Application Support folder comes the place that earlier versions of
// this platform layer used for it (~/Documents, ~/Library, ~/Library/Application Support), when it differs and
// exists as a folder, so that files made there are still found; new files belong in the first. While a home
// folder is set for the stand-in (CocoaStandIn/Settings.h), the XDG variables are not read: the defaults below
// that folder apply. With expandTilde a path keeps the home folder; without, a path inside it starts with "~".
// Any other kind or domain is not implemented: it prints a message and adds nothing. Nothing is created on disk.
extern "C" NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                        NSSearchPathDomainMask domainMask, BOOL expandTilde);

// The folder for temporary files, as an autoreleased string ending in "/": the one set with
// CocoaStandInSetTemporaryFolder (CocoaStandIn/Settings.h), else "/tmp/". Nothing is created on disk.
extern "C" NSString* NSTemporaryDirectory(void);
