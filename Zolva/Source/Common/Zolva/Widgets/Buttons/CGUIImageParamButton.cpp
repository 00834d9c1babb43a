#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(m_Control, m_State),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_State)
{
    m_Drawer.SetImagesCount(2);
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
