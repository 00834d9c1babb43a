#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A small floating panel (a titled utility panel without close button) holding one parameter text edit box, in
// which the user types an exact value for the widget that opened it. The panel edits the parameter of the
// opener's parameter control (the owner), and all the time its native window exists is one gesture of the owner:
// begun when the native window is created, ended when it is destroyed. The box writes the parameter when its edit
// ends. The panel closes itself at once on Return and when the box loses the keyboard focus, on Escape, and
// shortly after another window became the key window (posted through the window's thread invoker). Closing
// restores nothing: what was written stays.
//
// The box follows the owner: when the owner is connected to another parameter, the box shows and edits that one.
//
// Opening, by the opener that owns the dialog: delete the dialog it opened before, construct, hide, create the
// native window owned by the opener's window, place the top-left corner, activate, show. The object outlives its
// native window and stays with the opener until the next opening or the opener's destruction. The owner is not
// owned and must outlive the dialog. GUI thread only.
class CGUISysParamFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // Without native window; the box is built on the owner's parameter and follows the owner from now on.
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& owner);
    // Destroys a native window still open (which ends the gesture), then removes the listeners; the box goes
    // before the window.
    ~CGUISysParamFineEditDialog() override;

    // A titled utility panel without close, minimise and zoom buttons.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // The native window exists: begins the gesture, closes on Escape from now on, titles the panel with the
    // parameter's name and lays the box out, focused with all its text selected. False (the window is destroyed
    // again, which ends the gesture) without content widget.
    bool OnCreate(const GUI::IEvent& event) override;
    // The native window is going: ends the gesture.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;

    CGUISysParamTextEditBox& GetEditBox() { return m_EditBox; }

private:
    void OnDeactivate();
    void OnClose();
    void OnFollow();

    CGUISysParamTextEditBox m_EditBox;
    Core::TCommand<CGUISysParamFineEditDialog> m_DeactivateCommand;
    Core::TCommand<CGUISysParamFineEditDialog> m_CloseCommand;
    Core::TCommand<CGUISysParamFineEditDialog> m_FollowCommand;
    Controls::IParamControl* m_pOwner;
    // Dropped with the dialog: a posted close that runs later finds it gone.
    std::shared_ptr<const bool> m_Alive;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
