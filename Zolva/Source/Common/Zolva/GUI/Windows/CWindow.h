#pragma once

#include "Zolva/GUI/Input/CNativeKeyboardTarget.h"
#include "Zolva/GUI/Input/CNativeWidgetEventsHandler.h"
#include "Zolva/GUI/Windows/CWindowBase.h"
#include "Zolva/GUI/Windows/ICreatableWindow.h"

namespace Zolva {
namespace GUI {

class IKeyboardTarget;
class IWidgetEventsTarget;

// A window that creates its own native window (with a style mask, over NSWindow or NSPanel), runs it modally,
// forwards keys its views leave to its owner window and may close on Escape. The native window is released when
// closed; deleting the object closes it (and first stops a modal run of it). GUI thread only.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    CWindow();
    ~CWindow() override;

    // Creates the native window owned by the window of the system widget that hosts the light widget's tree,
    // moved by the light widget's position in the host; false, with nothing moved or created, without host.
    bool CreateOn(ILightWidget& parent) override;
    // Creates the native window owned by the parent window.
    bool CreateOn(IWindow& parent) override;
    // Creates the native window owned by the window the widget's view is in.
    bool CreateOn(IWidget& parent) override;
    // Each concrete window creates its native window here, normally with one of the style helpers.
    virtual bool CreateNative(NSWindow* parent) = 0;
    virtual IWidgetEventsTarget& GetWidgetEventsTarget() { return m_DefaultEvents; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_DefaultKeyboard; }

    void OnDestroy(INativeEvent& event) override;
    void OnKey(Private::COSXNativeNSEvent& event) override;
    void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    void OnWillClose() override;
    Class CreateNativeClass(Class baseClass, const char* className) override;

    // Creates the native window: stored position and size as its frame, the run-time class for the class name
    // over the base class, the style; the parent becomes the owner; visibility, title and opacity are applied;
    // the events target's OnCreate may refuse (the window is destroyed again). Returns whether a native window
    // exists.
    bool CreateNativeWindow(NSWindow* parent, Class baseClass, const char* className, unsigned long styleMask);
    // Titled and closable NSWindow.
    bool CreateStandardWindow(NSWindow* parent);
    // Titled, closable utility NSPanel without miniaturise and zoom buttons.
    bool CreateUtilityPanel(NSWindow* parent);
    // The same without close button.
    bool CreateUtilityPanelWithoutClose(NSWindow* parent);
    // Runs the window modally until it closes (nothing without native window).
    void RunModal();
    void CenterOnScreen();
    // When the native window has no content widget: an owned isolation widget over its content view, of the
    // client size, becomes the content. Returns the content widget (none without native window).
    IWidget* EnsureContentWidget();
    bool IsModalRunning() const { return m_ModalRunning; }

private:
    bool CreatePanel(NSWindow* parent, unsigned long styleMask);

    CNativeWidgetEventsHandler m_DefaultEvents;
    CNativeKeyboardTarget m_DefaultKeyboard;
    bool m_ModalRunning;
    bool m_KeyDownForwarding;
    bool m_KeyUpForwarding;
    // While RunModal runs: set by the destructor, so that RunModal touches nothing of a deleted window.
    bool* m_pDeletedDuringModal;
};

} // namespace GUI
} // namespace Zolva
