#pragma once

#include "Zolva/Widgets/CGUICurveRuler.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The x scale of a curve (skin element CURVE_XSCALE): a curve ruler writing the values of the curve's x axis along
// its top edge.
class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIXCurveRuler(Objects::IConstCaptureCurve& curve) : CGUICurveRuler(curve, CGUIRulerGraphics::Horizontal)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
