/*
 * Builds the selector from six parameter controls, a drawer and a mouse control, and ties
 * connecting the drawer to the widget's lifetime.
 */
#include "Zolva/Widgets/Pads/CGUIXYZoomSelector.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The arguments go axis by axis, zoom before offset.
CGUIXYZoomSelector::CGUIXYZoomSelector(Objects::ICaptureParam& x, Objects::ICaptureParam& y,
                                       Objects::ICaptureParam& xZoom, Objects::ICaptureParam& xOffset,
                                       Objects::ICaptureParam& yZoom, Objects::ICaptureParam& yOffset)
    : m_X(x), m_Y(y), m_XZoom(xZoom), m_YZoom(yZoom), m_XOffset(xOffset), m_YOffset(yOffset),
      m_MouseControl(GUI::CLightWidget::GetMouseTarget(), *this)
{
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    // Runs while m_Graphics still exists, since members are destroyed after this body.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
