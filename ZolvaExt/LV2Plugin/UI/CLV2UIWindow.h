#pragma once

#include "Zolva/GUI/Windows/CWindow.h"

namespace ZolvaExt {
namespace LV2Plugin {

// The borderless window without owner that holds the plug-in editor for an LV2 host: its content is an isolation
// widget the editor opens in, and the window system shows it inside the host's window. Key-downs go to the editor
// as in any window. Main (GUI) thread only.
class CLV2UIWindow : public Zolva::GUI::CWindow
{
public:
    // Creates the native window (the parent is ignored: the host's window is not a Cocoa window) with a content
    // widget; false on failure.
    bool CreateNative(NSWindow* parent) override;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
