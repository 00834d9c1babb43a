#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetWrapper.h"

#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"

namespace Zolva {
namespace AppEngine {

CCustomWidgetWrapper::CCustomWidgetWrapper(IAppGui* appGui)
    : m_pAppGui(appGui), m_Drawer(appGui), m_MouseHandler(appGui), m_KeyboardHandler(appGui)
{
    ConnectGraphics();
}

CCustomWidgetWrapper::~CCustomWidgetWrapper()
{
    // Leaving the tree may still ask the drawer (and so the object) for its transparency: the object goes after.
    DisconnectGraphics();
    delete m_pAppGui;
    m_pAppGui = nullptr;
}

void CCustomWidgetWrapper::Disconnect()
{
    if (m_pAppGui)
        m_pAppGui->Disconnect();
}

void CCustomWidgetWrapper::InvalidateRect(int x, int y, int width, int height)
{
    GUI::CLightWidget::InvalidateRect(Core::C2DRectangle(x, y, width, height));
}

} // namespace AppEngine
} // namespace Zolva
