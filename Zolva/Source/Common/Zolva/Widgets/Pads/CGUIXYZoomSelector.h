#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Pads/CGUIXYZoomSelectorGraphics.h"
#include "Zolva/Widgets/Pads/CGUIXYZoomSelectorMouseControl.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The XY zoom selector (XY_ZOOM_SELECT_PAD): lies over a two-axis view and turns a dragged rectangle into the
// zoom and offset of both axes (see CGUIXYZoomSelectorMouseControl). Built on the skin model's placeholder
// parameters and connected later through its six controls. No keyboard control. GUI thread only.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Objects::ICaptureParam& x, Objects::ICaptureParam& y, Objects::ICaptureParam& xZoom,
                       Objects::ICaptureParam& xOffset, Objects::ICaptureParam& yZoom,
                       Objects::ICaptureParam& yOffset);
    ~CGUIXYZoomSelector() override;

    CGUIXYZoomSelector(const CGUIXYZoomSelector&) = delete;
    CGUIXYZoomSelector& operator=(const CGUIXYZoomSelector&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXParamControl() { return m_X; }
    Controls::CParamControl& GetYParamControl() { return m_Y; }
    Controls::CParamControl& GetXZoomParamControl() { return m_XZoom; }
    Controls::CParamControl& GetYZoomParamControl() { return m_YZoom; }
    Controls::CParamControl& GetXOffsetParamControl() { return m_XOffset; }
    Controls::CParamControl& GetYOffsetParamControl() { return m_YOffset; }
    CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_Graphics; }
    CGUIXYZoomSelectorMouseControl& GetSelectorMouseControl() { return m_MouseControl; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_XZoom;
    Controls::CParamControl m_YZoom;
    Controls::CParamControl m_XOffset;
    Controls::CParamControl m_YOffset;
    CGUIXYZoomSelectorGraphics m_Graphics;
    CGUIXYZoomSelectorMouseControl m_MouseControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
