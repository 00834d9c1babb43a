/*
 * Turns a hover position inside the pad into two normalised values. It divides by the index of the
 * last pixel, not by the pixel count, so both edges of an axis can be reached exactly.
 */
#include "Zolva/Widgets/Pads/CMouseCoordinatesMouseControl.h"

#include "Zolva/GUI/Core/Events/IMouseEvent.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& sizeSource,
                                                             Controls::IParamControl& xTarget,
                                                             Controls::IParamControl& yTarget)
    : GUI::CMouseTarget(next), m_SizeSource(sizeSource), m_XTarget(xTarget), m_YTarget(yTarget)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    // The size is read again on each move, so the scale follows a resized pad.
    const Core::C2DSize size = m_SizeSource.GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    const Core::C2DPoint point = event.GetPosition();
    const int x = point.GetX();
    const int y = point.GetY();
    if (x >= 0 && y >= 0 && x < width && y < height)
    {
        // Hovering is no user gesture: each move is a plain, unbracketed change (no BeginCapture / EndCapture).
        if (width >= 2)
            m_XTarget.SetNormalizedValue(static_cast<double>(x) / (width - 1));
        // Rows count downwards, so the row is flipped: with a height of 101, row 0 gives 100 / 100
        // = 1 and row 100 gives 0. A height of 1 would divide by zero.
        if (height >= 2)
            m_YTarget.SetNormalizedValue(static_cast<double>(height - 1 - y) / (height - 1));
    }
    GUI::CMouseTarget::OnMouseMove(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
