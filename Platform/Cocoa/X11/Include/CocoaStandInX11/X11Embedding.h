#pragma once

// Shows one of the stand-in's windows inside a window of another X11 program (a plug-in host), with no
// counterpart on the real platform. The embedding opens its own connection to the X server and makes an X11 child
// window of the given parent, of the Cocoa window's content size, that follows it: the backing bitmap is put on
// exposure and whenever the window's views draw; presses, releases, motion, the wheel (with double clicks counted
// from the server's times and places), key presses and releases and modifier changes are delivered to the Cocoa
// window as its -sendEvent: takes injected events (see CocoaStandIn/Events.h). While an embedding lives, menus
// tracked for its views open as X11 pop-up windows, and modal runs of windows its views open show those windows as
// X11 windows of their own and wait for a person's input (see CocoaStandInInteraction in CocoaStandIn/Windows.h).
//
// Nothing runs by itself: the owner calls CocoaStandInX11Idle regularly (a host's idle call), which runs the
// calling thread's run loop once (due timers and queued work, never waiting), delivers the X11 input pending, has
// the windows draw what needs it and puts the changed pixels. All calls on the thread that uses the Cocoa window
// (the GUI thread); none blocks. X11 protocol errors on the embedding's connection are caught and reported on
// stderr, never passed to the program's own error handler.

#include <objc/objc.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CocoaStandInX11Embedding CocoaStandInX11Embedding;

// What an idle call found.
enum
{
    kCocoaStandInX11Running = 0,
    // The X11 window is gone (its parent was destroyed, or the connection failed): nothing draws any more.
    kCocoaStandInX11WindowGone = 1
};

// Embeds the window (not retained: the caller closes the embedding before releasing it) into the parent X11 window
// on the display (null: $DISPLAY). The X11 window is mapped at once; it has the screen's default visual whatever
// the parent's is. Null with the reason in the error buffer (when
// given) when the display cannot be opened, the parent does not exist, or the screen's visual is not a 24- or
// 32-bit true-colour one.
CocoaStandInX11Embedding* CocoaStandInX11Embed(id window, const char* displayName, unsigned long parent, char* error,
                                               size_t errorSize);
// The embedding's X11 window (0 once it is gone).
unsigned long CocoaStandInX11WindowOf(const CocoaStandInX11Embedding* embedding);
// One pass, as described above; kCocoaStandInX11WindowGone once the X11 window is gone.
int CocoaStandInX11Idle(CocoaStandInX11Embedding* embedding);
// Maps or unmaps the X11 window; an unmapped embedding draws nothing and puts no pixels until shown again.
void CocoaStandInX11SetShown(CocoaStandInX11Embedding* embedding, BOOL shown);
// Destroys the X11 windows and closes the connection. Null does nothing.
void CocoaStandInX11Close(CocoaStandInX11Embedding* embedding);

#ifdef __cplusplus
}
#endif
