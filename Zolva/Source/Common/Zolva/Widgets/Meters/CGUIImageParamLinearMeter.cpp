/*
 * Builds the linear meter widget around a viewer and a drawer that follows it, and disconnects the
 * drawer before the members are destroyed.
 */
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Objects::IConstCaptureParam& placeholder)
    : m_Viewer(placeholder), m_Drawer(m_Viewer, GetState())
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
