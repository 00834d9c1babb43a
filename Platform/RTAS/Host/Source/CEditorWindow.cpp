/*
 * Shows a plug-in's editor in a Carbon window of the host and saves its picture as a PNG file.
 * Open makes the window first, because the plug-in's view is opened on the window's port, and then
 * sizes it to the rectangle the view answers. m_Process is set only while a view is open and tells
 * Close whether there is one to close. Pump runs the run loop so that the view can handle its
 * events and timers.
 */
#include "RTASHost/CEditorWindow.h"

#include "RTASHost/CInstance.h"
#include "RTASHost/CReplacingFile.h"

#include <CocoaStandIn/Windows.h>
#include <CoreFoundation/CFRunLoop.h>

#include <errno.h>

#include <cstdio>
#include <cstring>

namespace RTASHost {

CEditorWindow::~CEditorWindow()
{
    Close();
}

bool CEditorWindow::Fail(const std::string& message)
{
    m_Error = message;
    std::fprintf(stderr, "rtas-host: %s\n", message.c_str());
    return false;
}

bool CEditorWindow::Open(CInstance& instance, int left, int top, const std::string& title)
{
    // Opening again replaces the earlier view and window.
    Close();
    if (!instance.GetProcess())
        return Fail("no instance");
    // A small window until the view says its size; the plug-in places its windows from the content's top left.
    const Rect bounds{int16_t(top), int16_t(left), int16_t(top + 1), int16_t(left + 1)};
    if (CreateNewWindow(kDocumentWindowClass, 0, &bounds, &m_Window) != noErr || !m_Window)
    {
        m_Window = nullptr;
        return Fail("the host could not create its editor window");
    }
    if (CFStringRef text = CFStringCreateWithCString(nullptr, title.c_str(), kCFStringEncodingUTF8))
    {
        SetWindowTitleWithCFString(m_Window, text);
        CFRelease(text);
    }
    ShowWindow(m_Window);
    SelectWindow(m_Window);
    m_Process = instance.GetProcess();
    const int32_t result = m_Process->HostOpenView(GetWindowPort(m_Window), &m_ViewRect);
    if (result != kRTASNoError)
    {
        // The view never opened, so m_Process is cleared first to keep Close from calling
        // HostCloseView; Close then only disposes of the window.
        m_Process = nullptr;
        Close();
        return Fail(result == kRTASErrNoView ? "the plug-in has no editor view"
                                             : "the plug-in's view did not open (" + std::to_string(result) + ")");
    }
    SizeWindow(m_Window, short(m_ViewRect.right - m_ViewRect.left), short(m_ViewRect.bottom - m_ViewRect.top), true);
    return true;
}

void CEditorWindow::Close()
{
    // The view goes before the window, whose port it was opened on. With nothing open both steps
    // are skipped, so a repeated Close does no harm.
    if (m_Process)
        m_Process->HostCloseView();
    m_Process = nullptr;
    if (m_Window)
        DisposeWindow(m_Window);
    m_Window = nullptr;
    m_ViewRect = Rect{0, 0, 0, 0};
}

void CEditorWindow::Pump(double seconds)
{
    // The false lets the loop go on after handling a source, so the call normally lasts the whole
    // time given.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false);
}

bool CEditorWindow::SavePNG(const std::string& path)
{
    if (!m_Window)
        return Fail("no editor window is open");
    CReplacingFile file;
    if (!file.Open(path))
        return Fail(file.GetError());
    return SavePNG(file);
}

// For a caller that opened the file earlier. Each failure with the file open abandons it, so that
// the old target stays.
bool CEditorWindow::SavePNG(CReplacingFile& file)
{
    if (!m_Window)
    {
        file.Abandon();
        return Fail("no editor window is open");
    }
    if (!file.IsOpen())
        return Fail("cannot write the editor window to " + file.GetPath() + ": the file is not open");
    // The picture is written through the C library: a write the system refused leaves its reason in errno.
    errno = 0;
    // The picture goes to the temporary file by its path, not through the descriptor; Commit then
    // puts it in the target's place.
    const bool written = CocoaStandInSaveCarbonWindowPNG(m_Window, file.GetTemporaryPath().c_str());
    // Copied at once, because Abandon and the building of the message may change errno.
    const int error = errno;
    if (!written)
    {
        file.Abandon();
        return Fail("cannot write the editor window to " + file.GetPath() +
                    (error ? std::string(": ") + std::strerror(error) : std::string()));
    }
    if (!file.Commit())
        return Fail(file.GetError());
    return true;
}

} // namespace RTASHost
