/*
 * Remembers where a pop-up menu may appear and shows it there on request. The CreateOn overloads
 * build nothing native; they record the parent, and Popup resolves it to a widget anew on each
 * call.
 */
#include "Zolva/SkinEngine/GUI/Handler/Menus/CPopupMenuWidget.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace AppEngine {

CPopupMenuWidget::CPopupMenuWidget() : m_pHostLightWidget(nullptr), m_pHostWidget(nullptr), m_pHostWindow(nullptr) {}

CPopupMenuWidget::~CPopupMenuWidget() {}

bool CPopupMenuWidget::CreateOn(GUI::ILightWidget& parent)
{
    m_pHostLightWidget = &parent;
    m_pHostWidget = nullptr;
    m_pHostWindow = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateOn(GUI::IWidget& parent)
{
    m_pHostLightWidget = nullptr;
    m_pHostWidget = &parent;
    m_pHostWindow = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateOn(GUI::IWindow& parent)
{
    m_pHostLightWidget = nullptr;
    m_pHostWidget = nullptr;
    m_pHostWindow = &parent;
    return true;
}

void CPopupMenuWidget::Disconnect()
{
    m_Menu.DisconnectItems(true);
}

GUI::IWidget* CPopupMenuWidget::GetPopupHost() const
{
    // Each CreateOn clears the other two pointers, so at most one is set and the order of these
    // tests does not change the result.
    if (m_pHostWidget)
        return m_pHostWidget;
    if (m_pHostLightWidget)
        return m_pHostLightWidget->GetHost();
    if (m_pHostWindow)
        return m_pHostWindow->GetContentWidget();
    return nullptr;
}

void CPopupMenuWidget::Popup()
{
    GUI::IWidget* host = GetPopupHost();
    // A host may be recorded before its native view exists, so the handle is tested at each call.
    if (!host || !host->GetNativeHandle())
        return;
    m_Menu.Show(*host, GUI::GetMouseScreenPosition());
}

} // namespace AppEngine
} // namespace Zolva
