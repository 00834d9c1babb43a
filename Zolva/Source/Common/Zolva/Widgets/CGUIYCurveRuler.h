#pragma once

#include "Zolva/Widgets/CGUICurveRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The y scale of a curve (skin element CURVE_YSCALE): a curve ruler writing the values of the curve's y (value)
// axis right-aligned along its right edge, position 0 at the bottom.
class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIYCurveRuler(Objects::IConstCaptureCurve& curve) : CGUICurveRuler(curve, CGUIRulerGraphics::Vertical)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
