/*
 * Puts together the pad from two parameter controls, an empty drawer and the mouse control that
 * links them.
 */
#include "Zolva/Widgets/Pads/CGUIParamMouseCoordinates.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// m_MouseControl is declared last because it is built from the other three members.
CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Objects::ICaptureParam& xPlaceholder,
                                                     Objects::ICaptureParam& yPlaceholder)
    : m_XControl(xPlaceholder), m_YControl(yPlaceholder), m_Drawer(true, true),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), m_Drawer, m_XControl, m_YControl)
{
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
