#pragma once

#include "Zolva/GUI/Windows/CWindow.h"

#include <Carbon/MacWindows.h>

namespace ZolvaExt {
namespace RTASPlugin {

// The borderless window that holds the plug-in editor above the host's window, as its child. Its content is an
// isolation widget the editor opens in. Key-downs the editor leaves are forwarded to the frontmost host window
// below it (its own and higher windows skipped), so that the host's keyboard shortcuts keep working. Main thread
// only.
class CMyRTASWindow : public Zolva::GUI::CWindow
{
public:
    // The title that marks the window among the host's windows.
    static const char* const kTitle;

    CMyRTASWindow() : m_ForwardingKey(false) {}

    // Creates the native window as a borderless child above the parent, with a content widget; false on failure.
    bool CreateNative(NSWindow* parent) override;
    // Key-downs go to the host (unless one is being forwarded already); everything else to CWindow.
    void OnKey(Zolva::GUI::Private::COSXNativeNSEvent& event) override;
    // Whether the Carbon window is this window, invalid, has no readable title, or is a Cocoa window at this
    // window's level or above.
    bool IsOwnOrHigherWindow(WindowRef window);

private:
    void ForwardKeyToHost(Zolva::GUI::Private::COSXNativeNSEvent& event);

    bool m_ForwardingKey;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
