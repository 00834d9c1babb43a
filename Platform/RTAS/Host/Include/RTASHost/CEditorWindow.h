#pragma once

#include "RTAS/HostInterface.h"

#include <Carbon/MacWindows.h>

#include <string>

namespace RTASHost {

class CInstance;
class CReplacingFile;

// The host's editor window for one instance: a document window of the Carbon stand-in whose port the plug-in's
// view is attached to, as a host embeds an editor. The window is sized to the view's rectangle once the view is
// open; the plug-in's own windows sit over it as its child windows. Closing (also at deletion) detaches the view
// and disposes of the window; the instance must outlive an open window. Failures answer false and keep a message
// (also printed to stderr). Main thread only.
class CEditorWindow
{
public:
    CEditorWindow() = default;
    ~CEditorWindow();

    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;

    // Opens the instance's view in a new visible window whose content's top left is at the global point (y down).
    // False when the plug-in has no view (the window is then gone again).
    bool Open(CInstance& instance, int left, int top, const std::string& title);
    void Close();
    bool IsOpen() const { return m_Window != nullptr; }
    WindowRef GetWindow() const { return m_Window; }
    // The view rectangle the plug-in answered when it opened.
    const Rect& GetViewRect() const { return m_ViewRect; }

    // Runs the main run loop for the time, so that the editor's timers fire and its windows are redrawn.
    void Pump(double seconds);
    // The window with the plug-in's windows over it, as the screen shows them, to a PNG file, written whole or
    // not at all (see CReplacingFile).
    bool SavePNG(const std::string& path);
    // The same into a replacing file opened earlier (so that its target was found writable before), committed
    // when whole; on a failure the file is abandoned and its target left as it was.
    bool SavePNG(CReplacingFile& file);
    const std::string& GetError() const { return m_Error; }

private:
    bool Fail(const std::string& message);

    CEffectProcessInterface* m_Process = nullptr;
    WindowRef m_Window = nullptr;
    Rect m_ViewRect{0, 0, 0, 0};
    std::string m_Error;
};

} // namespace RTASHost
