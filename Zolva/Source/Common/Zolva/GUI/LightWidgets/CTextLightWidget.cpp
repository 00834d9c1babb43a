/*
 * Gives a light widget with a caption its starting colours, then connects its drawer.
 */
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"

#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace GUI {
namespace LightWidgets {

CTextLightWidget::CTextLightWidget(bool transparent) : m_Caption(""), m_TextDrawer(m_Caption)
{
    m_TextDrawer.SetTransparent(transparent);
    m_TextDrawer.SetBackgroundColor(GetSystemColor(2));
    m_TextDrawer.SetTextColor(GetSystemColor(0));
    ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    // Done here because the drawer member is already destroyed when the base destructor runs.
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Zolva
