#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Pads/CMouseCoordinatesMouseControl.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The XY parameter pad (XY_PARAM_PAD): an invisible rectangle over the artwork where the pointer's position sets
// two parameters as it moves (see CMouseCoordinatesMouseControl). Built on the skin model's placeholder parameters
// and connected later through its two controls. Draws nothing, hit anywhere inside its size, never takes the focus.
//
// The empty drawer never asks for a redraw and its size is set before the widget is placed, so the widget is not
// registered with the drawer's events. GUI thread only.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    CGUIParamMouseCoordinates(Objects::ICaptureParam& xPlaceholder, Objects::ICaptureParam& yPlaceholder);

    CGUIParamMouseCoordinates(const CGUIParamMouseCoordinates&) = delete;
    CGUIParamMouseCoordinates& operator=(const CGUIParamMouseCoordinates&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXParamControl() { return m_XControl; }
    Controls::CParamControl& GetYParamControl() { return m_YControl; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Drawer; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Graphics::C2DEmptyGraphics m_Drawer;
    CMouseCoordinatesMouseControl m_MouseControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
