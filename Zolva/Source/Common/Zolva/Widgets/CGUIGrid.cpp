/*
 * Joins two parameter axes in one grid drawer; the connection faces and the drawer share the same
 * two configurations, so rebinding an axis reaches the grid.
 */
#include "Zolva/Widgets/CGUIGrid.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& xParamInfo, const Objects::IConstParamInfo& yParamInfo)
    : m_XConfig(xParamInfo), m_YConfig(yParamInfo), m_XConnection(m_XConfig), m_YConnection(m_YConfig),
      m_Graphics(m_XConfig, m_YConfig)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIGrid::~CGUIGrid()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
