#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace AppEngine {

// The pop-up menu of a POPUP_MENU element (or of a FILE_SELECT_MENU outside any menu): an embedded native pop-up
// menu and the host it shows over, which the skin's open list gives it when the window creates the parent's native
// view. At most one host is kept: each creation stores its own and forgets the two others. Popup shows the menu
// at the mouse position; without host (before the window exists, or under a parent without native view) it shows
// nothing. Owned by the skin model, which disconnects it at unload; GUI thread only.
class CPopupMenuWidget : public GUI::IChildCreate, public Core::IDisconnect
{
public:
    CPopupMenuWidget();
    ~CPopupMenuWidget() override;
    CPopupMenuWidget(const CPopupMenuWidget&) = delete;
    CPopupMenuWidget& operator=(const CPopupMenuWidget&) = delete;

    // Each stores its host; true.
    bool CreateOn(GUI::ILightWidget& parent) override;
    bool CreateOn(GUI::IWidget& parent) override;
    bool CreateOn(GUI::IWindow& parent) override;
    // Detaches every item of the menu, sub-menus included, from its action.
    void Disconnect() override;

    // Shows the menu at the mouse position over the host widget (the host widget, else the native widget of the
    // host light widget, else the host window's content widget); a chosen item runs its action, then the menu's
    // item-selected event is notified. Nothing without host.
    void Popup();
    // The widget Popup would show the menu over, or null.
    GUI::IWidget* GetPopupHost() const;

    GUI::CPopupMenu& GetMenu() { return m_Menu; }

private:
    GUI::CPopupMenu m_Menu;
    GUI::ILightWidget* m_pHostLightWidget;
    GUI::IWidget* m_pHostWidget;
    GUI::IWindow* m_pHostWindow;
};

} // namespace AppEngine
} // namespace Zolva
