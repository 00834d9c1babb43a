/*
 * Draws a parameter's text through a viewer and a drawer, with mouse input switched off.
 */
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"

#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(Objects::IConstCaptureParam& placeholder)
    : m_TextViewer(placeholder), m_TextDrawer(m_TextViewer)
{
    m_TextDrawer.SetBackgroundColor(GUI::GetSystemColor(2));
    m_TextDrawer.SetTextColor(GUI::GetSystemColor(0));
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    // The drawer is a member and is destroyed after this body, so it is disconnected first.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
