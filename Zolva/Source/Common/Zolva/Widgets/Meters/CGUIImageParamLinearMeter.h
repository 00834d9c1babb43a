#pragma once

#include "Zolva/DataModel/Controls/CParamViewer.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeterGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image linear meter (IMAGE_PARAM_LINEAR_METER): a read-only bar that shows a parameter as a background
// filled up to the parameter's position, with an optional thumb image at the position, and its "_disabled"
// images while disabled. Takes no input and is not mouse-sensitive, so a click reaches whatever lies behind it
// unless the skin makes it sensitive. Built on the skin model's placeholder parameter and connected later
// through its viewer; the parameter is never owned. GUI thread only.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Objects::IConstCaptureParam& placeholder);
    // Leaves the drawer first.
    ~CGUIImageParamLinearMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

    // The binding face (Core::TIConnect) and the viewer configuration.
    Controls::CParamViewer& GetParamViewer() { return m_Viewer; }
    CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_Drawer; }

private:
    Controls::CParamViewer m_Viewer;
    CGUIImageParamLinearMeterGraphics m_Drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
