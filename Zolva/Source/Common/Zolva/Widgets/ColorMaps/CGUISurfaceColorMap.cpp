/*
 * Connects a surface viewer to its drawer for display; no timer is needed, because the drawer
 * redraws on the viewer's change event.
 */
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMap.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Objects::IConstCaptureSurface& surface) : m_Viewer(surface), m_Drawer(m_Viewer)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
