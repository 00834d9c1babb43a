#pragma once

// Settings and observations of the AppKit part of the Cocoa stand-in that have no counterpart on the real platform
// (those of its Foundation part: CocoaStandIn/Settings.h).

#include <objc/objc.h>

// The command-line program that opens documents, used where the Mac runs its document-opening tool. It is
// started with its arguments passed directly (never through a shell); a name without '/' is searched in PATH.
// The default is "xdg-open". Null restores the default. The returned text stays valid for the whole process.
// Any thread may call these.
extern "C" const char* CocoaStandInGetDocumentOpener(void);
extern "C" void CocoaStandInSetDocumentOpener(const char* program);

// Whether NSApplicationLoad has been called in this process.
extern "C" BOOL CocoaStandInIsApplicationLoaded(void);
