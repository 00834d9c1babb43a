/*
 * Sets a curve drawer over the curve viewer and keeps it attached to the widget while both members
 * exist.
 */
#include "Zolva/Widgets/CGUICurveViewer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Objects::IConstCaptureCurve& curve) : m_Viewer(curve), m_Graphics(m_Viewer)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
