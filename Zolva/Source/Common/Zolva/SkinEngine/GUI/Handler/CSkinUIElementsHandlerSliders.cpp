// The image slider, the film-strip meter and the linear meter.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeter.h"
#include "Zolva/Widgets/Sliders/CSkinLinearParamSlider.h"
#include "Zolva/Graphics/Images/CImageCatalog.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace AppEngine {

namespace {

// "orientation" exactly "horizontal".
bool IsHorizontalLinearElement(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "orientation", "horizontal");
}

// The images of a linear drawer (slider or linear meter) for the first stateCount looks: the empty track
// ("image"), the filled track ("image" "_selected") and the thumb ("thumb_image"); then both sub-drawers fit
// their images and the drawer takes its optimal size, whose dimensions a given "width" or "height" (not -1)
// replaces.
template <class Drawer>
void LoadLinearElementImages(CSkinUIElementsHandler& handler, Drawer& drawer,
                             const Containers::IConstNamedAttributes& attributes, int stateCount)
{
    // Both catalogs belong to this one background drawer, so a missing "_selected" set affects the
    // filled track and leaves the empty one as loaded. stateCount limits the looks for track and
    // thumb alike: the slider passes kSliderStateCount, the linear meter kMeterStateCount.
    DataModel::GUIWidgets::CMultiBitmapLinearDrawer& background = drawer.GetBackgroundDrawer();
    ControlElements::LoadStateImages<Graphics::CImageCatalog>(handler, attributes, {"image"}, stateCount,
                                     background.GetEmptyCatalog(),
                                     &Graphics::CImageCatalog::SetNormalImage,
                                     &Graphics::CImageCatalog::SetAlphaImage);
    ControlElements::LoadStateImages<Graphics::CImageCatalog>(handler, attributes, {"image", "_selected"}, stateCount,
                                     background.GetFilledCatalog(), &Graphics::CImageCatalog::SetNormalImage,
                                     &Graphics::CImageCatalog::SetAlphaImage);
    ControlElements::LoadStateImages<Graphics::CImageCatalog>(handler, attributes, {"thumb_image"}, stateCount,
                                     drawer.GetThumbDrawer().GetCatalog(), &Graphics::CImageCatalog::SetNormalImage,
                                     &Graphics::CImageCatalog::SetAlphaImage);
    // The sub-drawers are fitted after their catalogs are filled and before GetOptimalSize is
    // asked, because the fit works from the loaded images. Moving these calls up would fit drawers
    // that have no images yet.
    background.FitSize();
    drawer.GetThumbDrawer().FitSize();
    Core::C2DSize size = drawer.GetOptimalSize();
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // Each side is replaced on its own. With an optimal size of 20 x 100, "width" 30 alone gives
    // 30 x 100, "height" 80 alone gives 20 x 80, and both give 30 x 80.
    if (width != -1)
        size = Core::C2DSize(width, size.GetHeight());
    if (height != -1)
        size = Core::C2DSize(size.GetWidth(), height);
    drawer.SetSize(size);
}

} // namespace

// Builds the slider in a fixed order: style scope, parameter, drawer geometry, images, then
// attachment. The results of the steps are kept in separate flags, so a refused attribute does not
// stop the later steps and the slider is attached in either case.
bool CSkinUIElementsHandler::BeginImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    // The slider is constructed on the model's missing parameter, so it has a parameter to refer
    // to before ConnectParam looks at the attributes.
    DataModel::GUIWidgets::CSkinLinearParamSlider* slider =
        new DataModel::GUIWidgets::CSkinLinearParamSlider(m_ModelFactory.GetModel().GetMissingParam());
    ConnectParam(slider->GetParamControl(), attributes);
    slider->GetParamControl().SetPositionsCount(Containers::GetIntAttribute(attributes, "positions_count", -1));
    slider->SetHorizontal(IsHorizontalLinearElement(attributes));
    slider->GetMouseControl().SetResetModifierKey(ParseResetModifierKey(attributes));
    const bool controlResult = ApplyParamControlAttributes(slider->GetParamControl(), attributes, nullptr);
    DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& drawer = slider->GetSliderGraphics();
    // Margins and centres are set before LoadLinearElementImages, so the drawer already holds them
    // when it is asked for its optimal size.
    drawer.GetBackgroundDrawer().SetMarginBefore(Containers::GetIntAttribute(attributes, "margin_before", 0));
    drawer.GetBackgroundDrawer().SetMarginAfter(Containers::GetIntAttribute(attributes, "margin_after", 0));
    drawer.SetBackgroundCenter(Core::C2DPoint(Containers::GetIntAttribute(attributes, "h_center", -1),
                                              Containers::GetIntAttribute(attributes, "v_center", -1)));
    drawer.SetThumbCenter(Core::C2DPoint(Containers::GetIntAttribute(attributes, "thumb_h_center", -1),
                                         Containers::GetIntAttribute(attributes, "thumb_v_center", -1)));
    LoadLinearElementImages(*this, drawer, attributes, ControlElements::kSliderStateCount);
    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    // An absent "pixel_range" leaves the slider's own range untouched, unlike "positions_count",
    // whose -1 is passed on to the control.
    if (pixelRange != -1)
        slider->SetPixelRange(pixelRange);
    const bool pushedResult = ExposePushedState(slider->GetPushableState(), attributes);
    // drawer.GetSize() is the size that LoadLinearElementImages left, with "width" and "height"
    // already applied, so attaching must stay after the image step.
    const bool placed = AttachLightWidget(slider, attributes, true, drawer.GetSize(), false, false, true);
    return controlResult && pushedResult && placed;
}

// Shows a parameter by picking frames out of one strip image. Unlike the two linear elements it
// takes its size from the fitted drawer alone and does not read "width" or "height" here.
bool CSkinUIElementsHandler::BeginImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CGUIImageParamMeterGraphics MeterGraphics;
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageParamMeter* meter =
        new DataModel::GUIWidgets::CGUIImageParamMeter(m_ModelFactory.GetModel().GetMissingParam());
    ConnectConstParam(meter->GetParamViewer(), attributes);
    MeterGraphics& drawer = meter->GetMeterGraphics();
    // Two frames are assumed when "images_count" is missing. The count is set before the images
    // are loaded and fitted, since the size of one frame depends on how many share the strip.
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    // The strip direction has its own attribute, "image_orientation". Any value other than
    // "horizontal", or none, leaves the drawer's own direction in place.
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    const bool viewerResult = ParseParamViewerAttributes(meter->GetParamViewer(), attributes);
    ControlElements::LoadStateImages(*this, attributes, {"image"}, ControlElements::kMeterStateCount, drawer,
                                     &MeterGraphics::SetImage, &MeterGraphics::SetAlphaImage);
    drawer.FitSize();
    // The frames count and the strips take effect at the next change otherwise.
    drawer.Update();
    const bool placed = AttachLightWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
    return viewerResult && placed;
}

// Shares the image and size step with the slider but connects its parameter through
// ConnectConstParam, as the film-strip meter does, and has no pushed state, pixel range or centres
// to set.
bool CSkinUIElementsHandler::BeginImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageParamLinearMeter* meter =
        new DataModel::GUIWidgets::CGUIImageParamLinearMeter(m_ModelFactory.GetModel().GetMissingParam());
    ConnectConstParam(meter->GetParamViewer(), attributes);
    DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics& drawer = meter->GetMeterGraphics();
    // The direction goes straight to the background drawer here, while the slider passes it to the
    // widget itself. It is set before the images are loaded and the optimal size is computed.
    drawer.GetBackgroundDrawer().SetHorizontal(IsHorizontalLinearElement(attributes));
    const bool viewerResult = ParseParamViewerAttributes(meter->GetParamViewer(), attributes);
    drawer.GetBackgroundDrawer().SetMarginBefore(Containers::GetIntAttribute(attributes, "margin_before", 0));
    drawer.GetBackgroundDrawer().SetMarginAfter(Containers::GetIntAttribute(attributes, "margin_after", 0));
    LoadLinearElementImages(*this, drawer, attributes, ControlElements::kMeterStateCount);
    const bool placed = AttachLightWidget(meter, attributes, false, drawer.GetSize(), false, false, true);
    // Both steps have already run at this point, so a false result tells the caller about a
    // refusal but does not mean that the meter was left unattached.
    return viewerResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
