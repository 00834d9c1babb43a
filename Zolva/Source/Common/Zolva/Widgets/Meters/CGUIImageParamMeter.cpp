/*
 * Builds the film-strip meter widget; the drawer takes references to the viewer and the state, so
 * both are declared before it.
 */
#include "Zolva/Widgets/Meters/CGUIImageParamMeter.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Objects::IConstCaptureParam& placeholder)
    : m_Viewer(placeholder), m_State(*this), m_Drawer(m_Viewer, m_State)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
