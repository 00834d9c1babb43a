#include "StandIn.h"

#include <mutex>

namespace CocoaStandIn {

void RegisterClasses()
{
    // RegisterClasses is called both by the constructor below and by the OpenGL library's
    // registration. The flag lets whichever comes first do the work and makes the other a no-op.
    static std::once_flag once;
    std::call_once(once, [] {
        // The order matters: a superclass has to be registered before a class pair can be derived
        // from it, so base classes such as NSView and NSControl precede NSButton.
        RegisterFoundationClasses();
        RegisterNSColor();
        RegisterNSGraphicsContext();
        RegisterNSScreen();
        RegisterNSApplication();
        RegisterNSEvent();
        RegisterNSTrackingArea();
        RegisterNSView();
        RegisterNSWindow();
        RegisterNSCursor();
        RegisterNSControl();
        RegisterNSButtonCell();
        RegisterNSButton();
        RegisterNSTabViewItem();
        RegisterNSTabView();
        RegisterNSClipView();
        RegisterNSScrollView();
        RegisterNSTextField();
        RegisterNSAlert();
        RegisterNSMenuItem();
        RegisterNSMenu();
        RegisterNSPopUpButtonCell();
        RegisterNSPopUpButton();
        RegisterNSSavePanel();
        RegisterNSOpenPanel();
    });
}

namespace {

// The classes exist as soon as the library is loaded, as they do on the real platform.
struct LoadTimeRegistration
{
    LoadTimeRegistration() { RegisterClasses(); }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
