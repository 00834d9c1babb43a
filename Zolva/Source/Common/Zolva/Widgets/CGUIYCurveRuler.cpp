/*
 * Builds the vertical ruler on the viewer's y axis configuration and connects the drawer, which
 * the destructor disconnects before the members are destroyed.
 */
#include "Zolva/Widgets/CGUIYCurveRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIYCurveRuler::CGUIYCurveRuler(Objects::IConstCaptureCurve& curve)
    : m_Viewer(curve), m_Graphics(m_Viewer.GetYAxisConfig())
{
    m_Graphics.SetOrientation(CGUIRulerGraphics::Vertical);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
