/*
 * Wires a text drawer and the knob's mouse and keyboard controls to one parameter control, so that
 * dragging and keys change the value that the text viewer shows. Both the control and the viewer
 * start on the same placeholder.
 */
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"

#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextControl::CGUIParamTextControl(Objects::ICaptureParam& placeholder, bool transparent)
    : m_Control(placeholder), m_TextViewer(placeholder), m_State(*this), m_Drawer(m_TextViewer, m_State),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this, m_State, m_Control),
      m_KeyboardControl(GUI::CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    SetAutoFocus(true);
    SetMouseSensitive(true);
    ConnectGraphics();
    Graphics::CTextDrawer& text = m_Drawer.GetTextDrawer();
    text.SetTransparent(transparent);
    text.SetBackgroundColor(GUI::GetSystemColor(2));
    text.SetTextColor(GUI::GetSystemColor(0));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    // Done before the members go, while the drawer that GetGraphics returned still exists.
    DisconnectGraphics();
}

void CGUIParamTextControl::SetPixelRange(double pixelRange)
{
    // Mouse and keyboard control each keep their own range; setting both keeps dragging and key
    // steps equally fine.
    m_MouseControl.SetPixelRange(pixelRange);
    m_KeyboardControl.SetPixelRange(pixelRange);
}

void CGUIParamTextControl::SetHorizontal(bool horizontal)
{
    m_MouseControl.SetHorizontal(horizontal);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
