#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A small floating panel (a titled utility panel without close button) holding one string edit box, in which
// the user edits a string: a text field's string, or the custom name of a hosted plug-in (then run modally).
// All the time its native window exists is one gesture on the string. The box writes the string at every
// keystroke. The panel closes itself at once on Return and when the box loses the keyboard focus, on Escape, and
// shortly after another window became the key window (posted through the window's thread invoker). Closing
// restores nothing: what was typed stays.
//
// Opened as the parameter fine edit dialog is (CGUISysParamFineEditDialog). The string is not owned and must
// outlive the dialog. GUI thread only.
class CGUISysStringFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // Without native window; the box is built on the string.
    explicit CGUISysStringFineEditDialog(Objects::ICaptureString& string);
    // Destroys a native window still open (which ends the gesture), then removes the listeners; the box goes
    // before the window.
    ~CGUISysStringFineEditDialog() override;

    // The box's width in pixels; its height stays.
    void SetEditWidth(int width);

    // A titled utility panel without close, minimise and zoom buttons.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // The native window exists: begins the gesture, closes on Escape from now on, titles the panel with the
    // string's name and lays the box out, focused with all its text selected. False (the window is destroyed
    // again, which ends the gesture) without content widget.
    bool OnCreate(const GUI::IEvent& event) override;
    // The native window is going: ends the gesture.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;

    CGUISysStringEditBox& GetEditBox() { return m_EditBox; }

private:
    void OnDeactivate();
    void OnClose();

    CGUISysStringEditBox m_EditBox;
    Core::TCommand<CGUISysStringFineEditDialog> m_DeactivateCommand;
    Core::TCommand<CGUISysStringFineEditDialog> m_CloseCommand;
    Objects::ICaptureString* m_pString;
    // Dropped with the dialog: a posted close that runs later finds it gone.
    std::shared_ptr<const bool> m_Alive;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
