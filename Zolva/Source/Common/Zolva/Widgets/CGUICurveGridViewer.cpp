/*
 * Feeds both axis configurations of one curve viewer to a single grid drawer, attached to the
 * widget from construction until just before the members die.
 */
#include "Zolva/Widgets/CGUICurveGridViewer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(Objects::IConstCaptureCurve& curve)
    : m_Viewer(curve), m_Graphics(m_Viewer.GetXAxisConfig(), m_Viewer.GetYAxisConfig())
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
