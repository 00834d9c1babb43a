#pragma once

// Settings and observations of the Cocoa stand-in that have no counterpart on the real platform.

#include <objc/objc.h>

// The command-line program that opens documents, used where the Mac runs its document-opening tool. It is
// started with its arguments passed directly (never through a shell); a name without '/' is searched in PATH.
// The default is "xdg-open". Null restores the default. The returned text stays valid for the whole process.
// Any thread may call these.
extern "C" const char* CocoaStandInGetDocumentOpener(void);
extern "C" void CocoaStandInSetDocumentOpener(const char* program);

// The home folder under which the standard folders are found (Documents, Library, ...), in place of the home
// folder of the user the process runs as (from the password database). Tests point it at a temporary folder.
// Null or "" restores the user's own. The returned text (null while none is set) stays valid for the whole
// process. Any thread may call these.
extern "C" const char* CocoaStandInGetHomeFolder(void);
extern "C" void CocoaStandInSetHomeFolder(const char* folder);

// The folder NSTemporaryDirectory answers, in place of "/tmp/". Null or "" restores the default. The returned text
// (null while none is set) stays valid for the whole process. Any thread may call these.
extern "C" const char* CocoaStandInGetTemporaryFolder(void);
extern "C" void CocoaStandInSetTemporaryFolder(const char* folder);

// Whether NSApplicationLoad has been called in this process.
extern "C" BOOL CocoaStandInIsApplicationLoaded(void);
