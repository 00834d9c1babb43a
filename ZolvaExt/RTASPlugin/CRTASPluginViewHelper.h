#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <Carbon/MacWindows.h>

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPluginGUI;
} // namespace Plugin
} // namespace Audio
} // namespace Zolva

namespace ZolvaExt {
namespace RTASPlugin {

class CMyRTASWindow;
class CRTASEffectProcess;

// Shows the instance's editor in the host's window: wraps the host's Carbon window (from the view port) as a
// Cocoa window and keeps a borderless editor window above it as a child, at the host content's screen position;
// tells the host when the editor's size changes and follows the editor's opacity. The editor belongs to the
// internals, the effect process to the library; the helper owns the editor window, its content view and its
// reference to the host window. Main thread only (the editor takes its own lock in each call).
class CRTASPluginViewHelper
{
public:
    // Makes the content view and the editor window (without native window) and listens to the editor's size and
    // opacity.
    CRTASPluginViewHelper(Zolva::Audio::Plugin::IPluginGUI* editor, CRTASEffectProcess* process);
    ~CRTASPluginViewHelper();
    CRTASPluginViewHelper(const CRTASPluginViewHelper&) = delete;
    CRTASPluginViewHelper& operator=(const CRTASPluginViewHelper&) = delete;

    // The editor's rectangle (0, 0, height, width); opens the editor in the content view first to learn its size
    // when it is not open in the editor window.
    void GetViewRect(Rect* rect);
    // A port puts the editor window on the port's window (moving it from the previous one) and opens the editor in
    // it; none closes the editor and the editor window.
    void AttachToPort(GrafPtr port);
    // Tells the library view and the host a new editor size (only while attached and when it changed).
    void OnEditorSizeChanged();
    void OnEditorOpacityChanged();

    CMyRTASWindow& GetEditorWindow() { return *m_pEditorWindow; }
    NSWindow* GetHostWindow() const { return m_pHostWindow; }
    bool IsAttached() const { return m_Attached; }

private:
    void ReleaseHostWindow();
    void ApplyOpacity();

    Zolva::Core::TCommand<CRTASPluginViewHelper> m_SizeListener;
    Zolva::Audio::Plugin::IPluginGUI* m_pEditor;
    CRTASEffectProcess* m_pProcess;
    NSView* m_pContentView;
    CMyRTASWindow* m_pEditorWindow;
    NSWindow* m_pHostWindow;
    Zolva::Core::C2DSize m_LastSize;
    Zolva::Core::TCommand<CRTASPluginViewHelper> m_OpacityListener;
    bool m_Attached;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
