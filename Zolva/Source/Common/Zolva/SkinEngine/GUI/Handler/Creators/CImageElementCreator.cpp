/*
 * Builds the nine-part image frame, the empty rectangle and the single picture as light widgets.
 * Each begin method opens the style scope, creates the widget, sets up its drawer and attaches it
 * with a size and one flag per dimension that tells whether the layout decides it. A width or
 * height of -1 stands for "not given" throughout. Missing images do not fail an element: the
 * widget is attached regardless, and the returned result is that of the attaching alone.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CImageElementCreator.h"

#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/LayoutAttributeValues.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"
#include <algorithm>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {


// The size with negative dimensions as 0.
Core::C2DSize NonNegativeStaticSize(const Core::C2DSize& size)
{
    // Turns the "not given" value -1 into a usable size: (-1, 40) becomes (0, 40). That the width
    // was missing is then known only from the flags passed along with it.
    return Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight()));
}

} // namespace

// Three rows to match the header's bound. These elements have no attributes for the pre-pass to
// record, hence the empty lists.
const CImageElementCreator::SElement CImageElementCreator::kElements[] = {
    {"IMAGE_GROUP_BOX", &CImageElementCreator::BeginImageGroupBox, &CImageElementCreator::EndWidgetElement, {}},
    {"WIDGET", &CImageElementCreator::BeginWidget, &CImageElementCreator::EndWidgetElement, {}},
    {"IMAGE", &CImageElementCreator::BeginImage, &CImageElementCreator::EndWidgetElement, {}},
};

bool CImageElementCreator::BeginImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageGroupBox* box = new DataModel::GUIWidgets::CGUIImageGroupBox;
    DataModel::GUIWidgets::CImageGroupBoxGraphics& drawer = box->GetGroupBoxGraphics();
    // The order has to match the drawer's part indexes, because the loop uses one index for both.
    // It runs row by row from the top left, so part 4 is "_center" and loads "image_center".
    static const char* const suffixes[DataModel::GUIWidgets::CImageGroupBoxGraphics::PartCount] = {
        "_top_left", "_top", "_top_right", "_left", "_center", "_right", "_bottom_left", "_bottom", "_bottom_right"};
    for (int part = 0; part < DataModel::GUIWidgets::CImageGroupBoxGraphics::PartCount; ++part)
    {
        const char* parts[] = {"image", suffixes[part]};
        Graphics::ISharedImage* loaded = nullptr;
        Graphics::ISharedBitmap* loadedMask = nullptr;
        const bool transparent =
            Handler().GetImageLoader().LoadImageAttribute(attributes, parts, 2, loaded, loadedMask);
        // The loader returns raw pointers that this method must delete. The unique_ptrs do so at
        // the end of each pass, including when continue leaves it early.
        std::unique_ptr<Graphics::ISharedImage> image(loaded);
        std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
        // A part without an image is left unset and the others still load, so a frame may consist
        // of, say, its top and bottom only.
        if (!image)
            continue;
        if (transparent)
            drawer.SetAlphaImage(part, *image, mask.get(), 255);
        else
            drawer.SetImage(part, *image, mask.get());
    }
    if (Containers::IsAttributeValue(attributes, "stretch", "true"))
        drawer.SetDrawMode(Graphics::ImageDrawModeStretch);

    const Core::C2DSize given = LayoutAttributes::ReadElementSize(attributes);
    // With width 200 and no height, the box is attached at 200 x 0 with only the height flagged as
    // automatic.
    const bool result = Handler().GetWidgetAttach().AttachLightWidget(
        box, attributes, false, NonNegativeStaticSize(given), given.GetWidth() == -1, given.GetHeight() == -1, true);
    // One missing dimension is enough to skip this; otherwise -1 would reach the drawer as a real
    // size.
    if (given.GetWidth() != -1 && given.GetHeight() != -1)
        drawer.SetSize(given);
    return result;
}

bool CImageElementCreator::BeginWidget(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    Graphics::C2DEmptyGraphics* drawer =
        new Graphics::C2DEmptyGraphics(true, Containers::IsAttributeValue(attributes, "mouse_sensitive", "true"));
    GUI::LightWidgets::CGraphicsLightWidget* widget = new GUI::LightWidgets::CGraphicsLightWidget(drawer, true);
    const Core::C2DSize given = LayoutAttributes::ReadElementSize(attributes);
    const bool result = Handler().GetWidgetAttach().AttachLightWidget(
        widget, attributes, false, NonNegativeStaticSize(given), given.GetWidth() == -1, given.GetHeight() == -1, true);
    // Same rule as for the group box: the drawer gets a size here only when neither dimension is
    // left to the layout.
    if (given.GetWidth() != -1 && given.GetHeight() != -1)
        drawer->SetSize(given);
    return result;
}

bool CImageElementCreator::BeginImage(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    GUI::LightWidgets::CBitmapLightWidget* widget = new GUI::LightWidgets::CBitmapLightWidget;
    Graphics::CImageGraphics& drawer = widget->m_ImageGraphics;
    Graphics::ISharedImage* loaded = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool transparent = Handler().GetImageLoader().LoadImage(attributes, "image", loaded, loadedMask);
    std::unique_ptr<Graphics::ISharedImage> image(loaded);
    std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    // Without an image the drawer stays empty, but the widget is still built and attached.
    if (image)
    {
        if (transparent)
            drawer.SetAlphaImage(*image, mask.get(), 255);
        else
            drawer.SetImage(*image, mask.get());
    }
    // Kept in a variable because it also decides the sizing below. With both "repeat" and
    // "stretch" the picture is stretched, yet a missing dimension is still left to the layout.
    const bool repeat = Containers::IsAttributeValue(attributes, "repeat", "true");
    if (repeat)
        drawer.SetDrawMode(Graphics::ImageDrawModeRepeat);
    if (Containers::IsAttributeValue(attributes, "stretch", "true"))
        drawer.SetDrawMode(Graphics::ImageDrawModeStretch);

    // Must follow the setting of the image, since the size read back below replaces any dimension
    // not given.
    drawer.SizeToImage();
    const Core::C2DSize given = LayoutAttributes::ReadElementSize(attributes);
    const Core::C2DSize imageSize = drawer.GetSize();
    // Each dimension falls back on its own: a 64 x 32 picture with width 100 and no height gives
    // 100 x 32, so the proportions are not kept.
    const Core::C2DSize size(given.GetWidth() != -1 ? given.GetWidth() : imageSize.GetWidth(),
                             given.GetHeight() != -1 ? given.GetHeight() : imageSize.GetHeight());
    // Without "repeat" both flags are false, and the widget keeps the size worked out above.
    return Handler().GetWidgetAttach().AttachLightWidget(
        widget, attributes, false, size, given.GetWidth() == -1 && repeat, given.GetHeight() == -1 && repeat, true);
}

} // namespace AppEngine
} // namespace Zolva
