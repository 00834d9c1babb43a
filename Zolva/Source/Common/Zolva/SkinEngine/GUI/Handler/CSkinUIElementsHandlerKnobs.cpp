// The image knob.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace AppEngine {

// Builds a knob drawn from a strip of images, connects it to its parameter and places it in the
// layout. The knob starts on the model's missing parameter, and its images are loaded before the
// drawer is sized, because that size is what the widget is attached with. Attributes, pushed state
// and placement each report a result, and a failure in one does not skip the others.
bool CSkinUIElementsHandler::BeginImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CParamKnobGraphics KnobGraphics;
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageParamKnob* knob =
        new DataModel::GUIWidgets::CGUIImageParamKnob(m_ModelFactory.GetModel().GetMissingParam());
    ConnectParam(knob->GetParamControl(), attributes);
    KnobGraphics& drawer = knob->GetKnobGraphics();
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    const bool controlResult = ApplyParamControlAttributes(knob->GetParamControl(), attributes, nullptr);
    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    // -1 marks an absent attribute, so the knob then keeps its own range; writing pixel_range="-1"
    // has the same effect.
    if (pixelRange != -1)
        knob->SetPixelRange(pixelRange);
    knob->GetMouseControl().SetResetModifierKey(ParseResetModifierKey(attributes));
    knob->SetHorizontalDrag(Containers::IsAttributeValue(attributes, "orientation", "horizontal"));
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    ControlElements::LoadStateImages(*this, attributes, {"image"}, ControlElements::kPushableStateCount, drawer,
                                     &KnobGraphics::SetImage, &KnobGraphics::SetAlphaImage);
    // Must follow the image count, the strip direction and the loading of the images, and precede
    // the GetSize() call below.
    drawer.FitSize();
    const bool pushedResult = ExposePushedState(knob->GetPushableState(), attributes);
    const bool placed = AttachLightWidget(knob, attributes, true, drawer.GetSize(), false, false, true);
    return controlResult && pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
