#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(true, true),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_State)
{
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
