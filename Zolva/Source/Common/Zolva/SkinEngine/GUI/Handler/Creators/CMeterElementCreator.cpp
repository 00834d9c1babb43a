/*
 * Builds the two image meters of a skin, which show a parameter without letting the mouse change
 * it. Both begins follow the same path: a widget on the missing param, a const connection to its
 * viewer, the viewer's attributes, the images, and the attachment with the size the drawer has by
 * then. They differ in the graphics, one choosing among the frames of a film strip and the other
 * drawing a linear element with margins.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CMeterElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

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

const CMeterElementCreator::SElement CMeterElementCreator::kElements[] = {
    {"IMAGE_PARAM_METER",
     &CMeterElementCreator::BeginImageParamMeter,
     &CMeterElementCreator::EndWidgetElement,
     {"param_id"}},
    {"IMAGE_PARAM_LINEAR_METER",
     &CMeterElementCreator::BeginImageParamLinearMeter,
     &CMeterElementCreator::EndWidgetElement,
     {"param_id"}},
};

bool CMeterElementCreator::BeginImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CGUIImageParamMeterGraphics MeterGraphics;
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageParamMeter* meter =
        new DataModel::GUIWidgets::CGUIImageParamMeter(Factory().GetModel().GetMissingParam());
    // The const connection fits a viewer, which reads the parameter; the knob and the pads use
    // ConnectParam because they also write it.
    Handler().GetConnections().ConnectConstParam(meter->GetParamViewer(), attributes);
    MeterGraphics& drawer = meter->GetMeterGraphics();
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    // Only "horizontal" changes the strip direction; an absent or different value keeps the
    // setting of the drawer.
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    const bool viewerResult =
        Handler().GetElementProperties().ParseParamViewerAttributes(meter->GetParamViewer(), attributes);
    ControlElements::LoadStateImages(Handler().GetImageLoader(), attributes, {"image"},
                                     ControlElements::kMeterStateCount, drawer, &MeterGraphics::SetImage,
                                     &MeterGraphics::SetAlphaImage);
    // Fitting needs the frame count, the strip direction and the images, so it follows all three
    // and comes before GetSize below.
    drawer.FitSize();
    // The frames count and the strips take effect at the next change otherwise.
    drawer.Update();
    // The third argument is false here, where the knob and the pads pass true: a meter does not
    // take the mouse by default.
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
    return viewerResult && placed;
}

bool CMeterElementCreator::BeginImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageParamLinearMeter* meter =
        new DataModel::GUIWidgets::CGUIImageParamLinearMeter(Factory().GetModel().GetMissingParam());
    Handler().GetConnections().ConnectConstParam(meter->GetParamViewer(), attributes);
    DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics& drawer = meter->GetMeterGraphics();
    // The direction is set before the margins and the images, so both are applied to a background
    // drawer that already knows its axis.
    drawer.GetBackgroundDrawer().SetHorizontal(ControlElements::IsHorizontalLinearElement(attributes));
    const bool viewerResult =
        Handler().GetElementProperties().ParseParamViewerAttributes(meter->GetParamViewer(), attributes);
    // The margins default to 0 and are given to the background drawer only.
    drawer.GetBackgroundDrawer().SetMarginBefore(Containers::GetIntAttribute(attributes, "margin_before", 0));
    drawer.GetBackgroundDrawer().SetMarginAfter(Containers::GetIntAttribute(attributes, "margin_after", 0));
    ControlElements::LoadLinearElementImages(Handler().GetImageLoader(), drawer, attributes,
                                             ControlElements::kMeterStateCount);
    // The size is read after the images are loaded, and the attachment goes ahead even if the
    // viewer's attributes failed.
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
    return viewerResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
