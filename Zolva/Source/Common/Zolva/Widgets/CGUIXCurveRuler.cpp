/*
 * Shows the x axis of a curve on a horizontal ruler drawer, attached in the constructor body and
 * detached before the members are destroyed.
 */
#include "Zolva/Widgets/CGUIXCurveRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIXCurveRuler::CGUIXCurveRuler(Objects::IConstCaptureCurve& curve)
    : m_Viewer(curve), m_Graphics(m_Viewer.GetXAxisConfig())
{
    m_Graphics.SetOrientation(CGUIRulerGraphics::Horizontal);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
