#pragma once

#include "Foundation/NSString.h"

// The workspace: opens documents and applications and reveals items in the file manager. Answers
// +sharedWorkspace (one per process, never freed), -openFile: (the file or folder opens with its default
// application), -openFile:withApplication: (the named application opens it), -launchApplication: (the named
// application starts) and -selectFile:inFileViewerRootedAtPath: (the file manager shows the item selected; the
// root path is not used). Each runs the document opener (CocoaStandInSetDocumentOpener) as a child process with
// its arguments passed directly, never through a shell: "<path>", "-a <application> <path>", "-a <application>"
// or "-R <path>", where a path that begins with '-' is passed as "./<path>" so it cannot be read as an option.
// Each answers YES when the opener ends with exit status 0, NO when an argument is nil or empty, the opener
// cannot be started or it fails. Blocks until the opener ends; any thread.
struct NSWorkspace : NSObject
{
};
