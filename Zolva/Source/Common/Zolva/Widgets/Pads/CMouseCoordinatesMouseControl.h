#pragma once

#include "Zolva/DataModel/Controls/IParamControl.h"
#include "Zolva/Graphics/Drawing/IConst2DSize.h"
#include "Zolva/GUI/Input/CMouseTarget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The mouse control of the XY parameter pad: while the pointer moves over the pad with no button held, its
// column sets the x control (0 at the left column, 1 at the right one) and its row the y control (0 at the bottom
// row, 1 at the top one), as normalised positions. A pad under 2 pixels along one axis leaves that axis alone;
// a position outside the size sets nothing. Every event, drags included, is passed on to the next target.
//
// Hovering is not a user gesture: the values are set without a gesture bracket, one change per move. Keeps no
// state; the size source and both controls are members of the widget and outlive this control. GUI thread only.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& sizeSource,
                                  Controls::IParamControl& xTarget, Controls::IParamControl& yTarget);

    CMouseCoordinatesMouseControl(const CMouseCoordinatesMouseControl&) = delete;
    CMouseCoordinatesMouseControl& operator=(const CMouseCoordinatesMouseControl&) = delete;

    void OnMouseMove(const GUI::IMouseEvent& event) override;

private:
    const Graphics::IConst2DSize& m_SizeSource;
    Controls::IParamControl& m_XTarget;
    Controls::IParamControl& m_YTarget;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
