/*
 * Builds the image-based linear slider of a parameter. The begin method connects the parameter and
 * sets up the control first, then gives the drawer its margins, centres and state images, and
 * finally attaches the widget with the size the drawer reports. The control attributes, the pushed
 * state and the attach step each yield a result, and the element succeeds only if all three do.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CSliderElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Graphics/Images/CImageCatalog.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeter.h"
#include "Zolva/Widgets/Sliders/CSkinLinearParamSlider.h"

namespace Zolva {
namespace AppEngine {

const CSliderElementCreator::SElement CSliderElementCreator::kElements[] = {
    {"IMAGE_PARAM_SLIDER",
     &CSliderElementCreator::BeginImageParamSlider,
     &CSliderElementCreator::EndWidgetElement,
     {"param_id"}},
};

bool CSliderElementCreator::BeginImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    // The slider starts on the model's missing parameter, so it has one to refer to before the
    // connection below is made.
    DataModel::GUIWidgets::CSkinLinearParamSlider* slider =
        new DataModel::GUIWidgets::CSkinLinearParamSlider(Factory().GetModel().GetMissingParam());
    Handler().GetConnections().ConnectParam(slider->GetParamControl(), attributes);
    // An absent count is passed on as -1, unlike the pixel range further down, which is not set at
    // all when absent.
    slider->GetParamControl().SetPositionsCount(Containers::GetIntAttribute(attributes, "positions_count", -1));
    slider->SetHorizontal(ControlElements::IsHorizontalLinearElement(attributes));
    slider->GetMouseControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(slider->GetParamControl(), attributes, nullptr);
    DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& drawer = slider->GetSliderGraphics();
    drawer.GetBackgroundDrawer().SetMarginBefore(Containers::GetIntAttribute(attributes, "margin_before", 0));
    drawer.GetBackgroundDrawer().SetMarginAfter(Containers::GetIntAttribute(attributes, "margin_after", 0));
    // Each coordinate defaults to -1 separately, so an element may give "h_center" alone.
    drawer.SetBackgroundCenter(Core::C2DPoint(Containers::GetIntAttribute(attributes, "h_center", -1),
                                              Containers::GetIntAttribute(attributes, "v_center", -1)));
    drawer.SetThumbCenter(Core::C2DPoint(Containers::GetIntAttribute(attributes, "thumb_h_center", -1),
                                         Containers::GetIntAttribute(attributes, "thumb_v_center", -1)));
    // The images have to be loaded before the attach step, which reads the drawer's size.
    ControlElements::LoadLinearElementImages(Handler().GetImageLoader(), drawer, attributes,
                                             ControlElements::kSliderStateCount);
    // Here -1 stands for absent, so a written "-1" also leaves the slider's own range in place.
    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    if (pixelRange != -1)
        slider->SetPixelRange(pixelRange);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(slider->GetPushableState(), attributes);
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(slider, attributes, true, drawer.GetSize(), false, false, true);
    // All three steps have already run, so a failure in one does not keep the slider from being
    // attached.
    return controlResult && pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
