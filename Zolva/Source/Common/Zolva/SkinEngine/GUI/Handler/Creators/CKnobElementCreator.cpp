/*
 * Builds the image knob of a skin from the attributes of one element. The table binds the element
 * name to its begin and end methods, and the begin runs straight through: style scope, parameter
 * connection, graphics, drag behaviour, then attachment. The frame settings and images go into the
 * drawer before it is fitted, because the fitted size is the one the widget is attached with.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CKnobElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"

namespace Zolva {
namespace AppEngine {

const CKnobElementCreator::SElement CKnobElementCreator::kElements[] = {
    {"IMAGE_PARAM_KNOB",
     &CKnobElementCreator::BeginImageParamKnob,
     &CKnobElementCreator::EndWidgetElement,
     {"param_id"}},
};

bool CKnobElementCreator::BeginImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CParamKnobGraphics KnobGraphics;
    Handler().OpenStyleScope(attributes);
    // The knob is built on the model's missing param, so it has a parameter to refer to before
    // ConnectParam looks at the attributes.
    DataModel::GUIWidgets::CGUIImageParamKnob* knob =
        new DataModel::GUIWidgets::CGUIImageParamKnob(Factory().GetModel().GetMissingParam());
    Handler().GetConnections().ConnectParam(knob->GetParamControl(), attributes);
    KnobGraphics& drawer = knob->GetKnobGraphics();
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(knob->GetParamControl(), attributes, nullptr);
    // -1 stands for an absent attribute here, so SetPixelRange is skipped and the knob keeps its
    // own range.
    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    if (pixelRange != -1)
        knob->SetPixelRange(pixelRange);
    knob->GetMouseControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    knob->SetHorizontalDrag(Containers::IsAttributeValue(attributes, "orientation", "horizontal"));
    // This concerns the layout of the film strip, while "orientation" above concerns the mouse
    // drag; the two can differ.
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    ControlElements::LoadStateImages(Handler().GetImageLoader(), attributes, {"image"},
                                     ControlElements::kPushableStateCount, drawer, &KnobGraphics::SetImage,
                                     &KnobGraphics::SetAlphaImage);
    drawer.FitSize();
    const bool pushedResult = Handler().GetElementProperties().ExposePushedState(knob->GetPushableState(), attributes);
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(knob, attributes, true, drawer.GetSize(), false, false, true);
    // The results are combined only here, so a failed step does not stop the knob from being sized
    // and attached.
    return controlResult && pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
