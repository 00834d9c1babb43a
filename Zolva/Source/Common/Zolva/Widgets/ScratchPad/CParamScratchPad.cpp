#include "Zolva/Widgets/ScratchPad/CParamScratchPad.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The empty drawer never asks for a redraw and the builder sizes it before
// placing the widget: the widget does not listen to it.
CParamScratchPad::CParamScratchPad(Objects::ICaptureParam& xPlaceholder, Objects::ICaptureParam& yPlaceholder,
                                   Objects::ICaptureParam& zPlaceholder)
    : m_XControl(xPlaceholder), m_YControl(yPlaceholder), m_ZControl(zPlaceholder), m_Drawer(true, true),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this, m_XControl, m_YControl, m_ZControl),
      m_KeyboardControl(GUI::CLightWidget::GetKeyboardTarget(), *this, m_XControl, m_YControl, m_ZControl)
{
    SetAutoFocus(true);
}

CParamScratchPad::~CParamScratchPad() = default;

void CParamScratchPad::SetXPixelRange(double range)
{
    m_MouseControl.SetXPixelRange(range);
    m_KeyboardControl.SetXPixelRange(range);
}

void CParamScratchPad::SetYPixelRange(double range)
{
    m_MouseControl.SetYPixelRange(range);
    m_KeyboardControl.SetYPixelRange(range);
}

void CParamScratchPad::SetZPixelRange(double range)
{
    m_MouseControl.SetZPixelRange(range);
    m_KeyboardControl.SetZPixelRange(range);
}

void CParamScratchPad::SetZEnabled(bool enabled)
{
    m_MouseControl.SetZEnabled(enabled);
    m_KeyboardControl.SetZEnabled(enabled);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
