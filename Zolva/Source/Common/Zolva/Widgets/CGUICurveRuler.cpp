/*
 * Picks the curve axis a ruler shows and the direction it runs from one constructor argument, so
 * the two start out matched.
 */
#include "Zolva/Widgets/CGUICurveRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUICurveRuler::CGUICurveRuler(Objects::IConstCaptureCurve& curve, CGUIRulerGraphics::EOrientation orientation)
    : m_Viewer(curve), m_Graphics(orientation == CGUIRulerGraphics::Horizontal ? m_Viewer.GetXAxisConfig()
                                                                                : m_Viewer.GetYAxisConfig())
{
    m_Graphics.SetOrientation(orientation);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveRuler::~CGUICurveRuler()
{
    // Members are destroyed before the base destructor runs, which would be too late to detach the
    // drawer.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
