/*
 * Shows one parameter as a knob and turns it by mouse and keyboard, with the drawer and both input
 * controls sharing one parameter control. A change made by either input therefore reaches the
 * picture through that control's position event, without a direct call.
 */
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(m_Control, m_State),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this, m_State, m_Control),
      m_KeyboardControl(GUI::CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    // The drawer passes this count on to m_Control, so the parameter gets two positions too.
    m_Drawer.SetImagesCount(2);
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphics();
}

void CGUIImageParamKnob::SetHorizontalDrag(bool horizontal)
{
    m_MouseControl.SetHorizontal(horizontal);
}

void CGUIImageParamKnob::SetPixelRange(int pixelRange)
{
    m_MouseControl.SetPixelRange(pixelRange);
    m_KeyboardControl.SetPixelRange(pixelRange);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
