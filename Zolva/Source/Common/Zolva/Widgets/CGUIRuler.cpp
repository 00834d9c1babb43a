/*
 * Builds a horizontal parameter ruler whose connection face and drawer refer to one configuration,
 * and detaches the drawer before the members go.
 */
#include "Zolva/Widgets/CGUIRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& paramInfo)
    : m_Config(paramInfo), m_Connection(m_Config), m_Graphics(m_Config)
{
    m_Graphics.SetOrientation(CGUIRulerGraphics::Horizontal);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
