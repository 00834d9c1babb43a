/*
 * Lets one thumb picture edit three parameters: the drawer shows x and y, while the mouse and
 * keyboard controls change all three. The drawer's size and margin events lead to UpdateRanges,
 * which keeps both input controls on the same travel as the picture.
 */
#include "Zolva/Widgets/Joystick/CGUIImageParamJoystick.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CGUIImageParamJoystick::CGUIImageParamJoystick(Objects::ICaptureParam& xPlaceholder,
                                               Objects::ICaptureParam& yPlaceholder,
                                               Objects::ICaptureParam& zPlaceholder)
    : m_XControl(xPlaceholder), m_YControl(yPlaceholder), m_ZControl(zPlaceholder), m_State(*this),
      m_Drawer(m_XControl, m_YControl, m_State),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this, m_XControl, m_YControl, m_ZControl),
      m_KeyboardControl(GUI::CLightWidget::GetKeyboardTarget(), *this, m_XControl, m_YControl, m_ZControl),
      m_OnRange(this, &CGUIImageParamJoystick::UpdateRanges)
{
    ConnectGraphics();
    // UpdateRanges is not called here, so the first size or margin event is what sets the pixel
    // ranges.
    m_Drawer.GetSizeEvent().AddListener(m_OnRange);
    m_Drawer.GetMarginsEvent().AddListener(m_OnRange);
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    m_Drawer.GetSizeEvent().RemoveListener(&m_OnRange);
    m_Drawer.GetMarginsEvent().RemoveListener(&m_OnRange);
    DisconnectGraphics();
}

void CGUIImageParamJoystick::SetZEnabled(bool enabled)
{
    m_MouseControl.SetZEnabled(enabled);
    m_KeyboardControl.SetZEnabled(enabled);
}

// Both input controls get the same travel, so a drag and a key step agree on scale. A width of 100
// with a horizontal margin of 10 gives an x range of 80.
void CGUIImageParamJoystick::UpdateRanges()
{
    const Core::C2DSize size = m_Drawer.GetSize();
    const double xRange = size.GetWidth() - 2 * m_Drawer.GetHorizontalMargin();
    const double yRange = size.GetHeight() - 2 * m_Drawer.GetVerticalMargin();
    m_MouseControl.SetXPixelRange(xRange);
    m_MouseControl.SetYPixelRange(yRange);
    m_KeyboardControl.SetXPixelRange(xRange);
    m_KeyboardControl.SetYPixelRange(yRange);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
