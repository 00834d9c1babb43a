#pragma once

#include "Zolva/DataModel/Controls/CParamViewer.h"
#include "Zolva/Widgets/CInactiveWidgetState.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeterGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image film-strip meter (IMAGE_PARAM_METER): a read-only meter drawn as the frame of a film strip chosen
// by the parameter's position, from its "_disabled" strip while the widget is disabled. Takes no input and is
// not mouse-sensitive unless the skin makes it so. Built on the skin model's placeholder parameter and
// connected later through its viewer; the parameter is never owned. GUI thread only.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Objects::IConstCaptureParam& placeholder);
    // Leaves the drawer first.
    ~CGUIImageParamMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

    // The binding face (Core::TIConnect) and the viewer configuration.
    Controls::CParamViewer& GetParamViewer() { return m_Viewer; }
    CInactiveWidgetState& GetInactiveState() { return m_State; }
    CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_Drawer; }

private:
    Controls::CParamViewer m_Viewer;
    CInactiveWidgetState m_State;
    CGUIImageParamMeterGraphics m_Drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
