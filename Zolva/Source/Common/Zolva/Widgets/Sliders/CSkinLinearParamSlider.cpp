/*
 * Joins one parameter control with the slider's drawer and its mouse and keyboard controls. The
 * size event of the background calls UpdatePixelRange, which keeps the range of both input
 * controls equal to the active length between the margins.
 */
#include "Zolva/Widgets/Sliders/CSkinLinearParamSlider.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CSkinLinearParamSlider::CSkinLinearParamSlider(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(m_Control, GetState()),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this, m_State, m_Control, m_Drawer),
      m_KeyboardControl(GUI::CLightWidget::GetKeyboardTarget(), *this, m_Control),
      m_OnBackgroundSize(this, &CSkinLinearParamSlider::UpdatePixelRange)
{
    SetAutoFocus(true);
    ConnectGraphics();
    // The destructor removes this listener again, so the event holds no reference to a destroyed
    // member.
    m_Drawer.GetBackgroundDrawer().GetSizeEvent().AddListener(m_OnBackgroundSize);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectGraphics();
    m_Drawer.GetBackgroundDrawer().GetSizeEvent().RemoveListener(&m_OnBackgroundSize);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_Drawer.GetBackgroundDrawer().SetHorizontal(horizontal);
    m_MouseControl.SetHorizontal(horizontal);
}

// A range set here lasts until the next size event of the background, which replaces it with the
// measured length.
void CSkinLinearParamSlider::SetPixelRange(int pixelRange)
{
    m_MouseControl.SetPixelRange(pixelRange);
    m_KeyboardControl.SetPixelRange(pixelRange);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    const CMultiBitmapLinearDrawer& background = m_Drawer.GetBackgroundDrawer();
    const Core::C2DSize size = background.GetSize();
    // A vertical background of height 120 with margins 10 and 15 gives 95 pixels.
    int length = (background.IsHorizontal() ? size.GetWidth() : size.GetHeight()) - background.GetMarginAfter() -
                 background.GetMarginBefore();
    // A negative range would turn drags round; an empty one switches them off.
    if (length < 0)
        length = 0;
    m_MouseControl.SetPixelRange(length);
    m_KeyboardControl.SetPixelRange(length);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
