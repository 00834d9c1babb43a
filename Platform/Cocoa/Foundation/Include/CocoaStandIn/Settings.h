#pragma once

// Settings of the Foundation part of the Cocoa stand-in that have no counterpart on the real platform (those of its
// AppKit part: CocoaStandIn/ApplicationSettings.h).

// The home folder under which the standard folders are found (Documents, Library, ...), in place of the user's
// own ($HOME, else the password database's). While one is set, the environment's XDG variables are not read
// either: the standard folders are their defaults below it (NSPathUtilities.h). Tests point it at a temporary
// folder. Null or "" restores the user's own. The returned text (null while none is set) stays valid for the whole
// process. Any thread may call these.
extern "C" const char* CocoaStandInGetHomeFolder(void);
extern "C" void CocoaStandInSetHomeFolder(const char* folder);

// The folder NSTemporaryDirectory answers, in place of "/tmp/". Null or "" restores the default. The returned text
// (null while none is set) stays valid for the whole process. Any thread may call these.
extern "C" const char* CocoaStandInGetTemporaryFolder(void);
extern "C" void CocoaStandInSetTemporaryFolder(const char* folder);
