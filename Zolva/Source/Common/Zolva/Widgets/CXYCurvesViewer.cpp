/*
 * Connects the drawer once both viewers and the drawer are built, and disconnects it in the
 * destructor body, while all three still exist.
 */
#include "Zolva/Widgets/CXYCurvesViewer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(Objects::IConstCaptureCurve& xCurve, Objects::IConstCaptureCurve& yCurve)
    : m_XCurveViewer(xCurve), m_YCurveViewer(yCurve), m_Graphics(m_XCurveViewer, m_YCurveViewer)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
