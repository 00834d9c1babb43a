#pragma once

// What the elements of parameter buttons, switches, menu buttons, knobs, sliders, meters and pads share: the
// loading of their state images into the slots of their drawers, the images of the linear drawers, and the size
// of the elements whose size is only their attributes.

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Graphics/Images/CImageCatalog.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinImageLoader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {
namespace ControlElements {

// The images of the states of a pushable widget, in loading order: the base name for normal, then its
// "_disabled", "_hover", "_focus" and "_pushed" variants, each with its slot (PushableWidget::EStateValue). The
// first four are also the slots of the slider's looks (IWidgetBase::EWidgetState), the first two those of the
// meters' (InactiveWidget::EStateValue).
struct SStateImage
{
    const char* m_Suffix;
    int m_Slot;
};
constexpr SStateImage kPushableStateImages[] = {
    {nullptr, DataModel::GUIWidgets::PushableWidget::StateNormal},
    {"_disabled", DataModel::GUIWidgets::PushableWidget::StateDisabled},
    {"_hover", DataModel::GUIWidgets::PushableWidget::StateHover},
    {"_focus", DataModel::GUIWidgets::PushableWidget::StateFocus},
    {"_pushed", DataModel::GUIWidgets::PushableWidget::StatePushed}};

// Loads, for the first stateCount states of kPushableStateImages, the image named by the base parts followed by
// the state's suffix ({"image", "_selected"} and "_hover" name "image_selected_hover"; LoadImageAttribute) into
// the state's slot of the target (a drawer or a catalog): an image with transparent pixels as an alpha image of
// opacity 255, any other as a normal one, each with its mouse mask. A state without image of its own shows the
// normal one (the first state's), with its mask, so that the widget keeps its look and its hit area under the
// pointer and while pressed; without a normal image such a slot stays as it was. The target keeps its own
// references to what it is given.
template <class Target>
void LoadStateImages(CSkinImageLoader& images, const Containers::IConstNamedAttributes& attributes,
                     std::initializer_list<const char*> baseParts, int stateCount, Target& target,
                     void (Target::*setNormal)(int, const Graphics::ISharedImage&, const Graphics::ISharedBitmap*),
                     void (Target::*setAlpha)(int, const Graphics::ISharedImage&, const Graphics::ISharedBitmap*,
                                              std::uint8_t))
{
    std::unique_ptr<Graphics::ISharedImage> normalImage;
    std::unique_ptr<Graphics::ISharedBitmap> normalMask;
    bool normalTransparent = false;
    for (int i = 0; i < stateCount; ++i)
    {
        const SStateImage& state = kPushableStateImages[i];
        std::vector<const char*> parts(baseParts);
        if (state.m_Suffix)
            parts.push_back(state.m_Suffix);
        Graphics::ISharedImage* loaded = nullptr;
        Graphics::ISharedBitmap* loadedMask = nullptr;
        bool transparent = images.LoadImageAttribute(attributes, parts.data(), int(parts.size()), loaded, loadedMask);
        std::unique_ptr<Graphics::ISharedImage> image(loaded);
        std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
        const Graphics::ISharedImage* shown = image.get();
        const Graphics::ISharedBitmap* shownMask = mask.get();
        if (!shown)
        {
            shown = normalImage.get();
            shownMask = normalMask.get();
            transparent = normalTransparent;
        }
        if (!shown)
            continue;
        if (transparent)
            (target.*setAlpha)(state.m_Slot, *shown, shownMask, 255);
        else
            (target.*setNormal)(state.m_Slot, *shown, shownMask);
        if (i == 0)
        {
            normalImage = std::move(image);
            normalMask = std::move(mask);
            normalTransparent = transparent;
        }
    }
}

// The number of states of pushable widgets (all five), of sliders (disabled, normal, hover, focus) and of meters
// (disabled and normal), as counts of kPushableStateImages.
constexpr int kPushableStateCount = 5;
constexpr int kSliderStateCount = 4;
constexpr int kMeterStateCount = 2;

// "orientation" exactly "horizontal".
inline bool IsHorizontalLinearElement(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "orientation", "horizontal");
}

// The images of a linear drawer (slider or linear meter) for the first stateCount looks: the empty track
// ("image"), the filled track ("image" "_selected") and the thumb ("thumb_image"); then both sub-drawers fit
// their images and the drawer takes its optimal size, whose dimensions a given "width" or "height" (not -1)
// replaces.
template <class Drawer>
void LoadLinearElementImages(CSkinImageLoader& images, Drawer& drawer,
                             const Containers::IConstNamedAttributes& attributes, int stateCount)
{
    typedef Graphics::CImageCatalog Catalog;
    auto& background = drawer.GetBackgroundDrawer();
    LoadStateImages<Catalog>(images, attributes, {"image"}, stateCount, background.GetEmptyCatalog(),
                             &Catalog::SetNormalImage, &Catalog::SetAlphaImage);
    LoadStateImages<Catalog>(images, attributes, {"image", "_selected"}, stateCount, background.GetFilledCatalog(),
                             &Catalog::SetNormalImage, &Catalog::SetAlphaImage);
    LoadStateImages<Catalog>(images, attributes, {"thumb_image"}, stateCount, drawer.GetThumbDrawer().GetCatalog(),
                             &Catalog::SetNormalImage, &Catalog::SetAlphaImage);
    background.FitSize();
    drawer.GetThumbDrawer().FitSize();
    Core::C2DSize size = drawer.GetOptimalSize();
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    if (width != -1)
        size = Core::C2DSize(width, size.GetHeight());
    if (height != -1)
        size = Core::C2DSize(size.GetWidth(), height);
    drawer.SetSize(size);
}

// The size of an element given only by "width" and "height" (invisible widgets and pads): a dimension of -1, or
// absent, is automatic in the layout cell; any other is fixed, a negative one at 0.
struct SElementBox
{
    Core::C2DSize m_Size;
    bool m_AutoWidth;
    bool m_AutoHeight;
};

inline SElementBox ReadElementBox(const Containers::IConstNamedAttributes& attributes)
{
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    return SElementBox{Core::C2DSize(std::max(0, width), std::max(0, height)), width == -1, height == -1};
}

} // namespace ControlElements
} // namespace AppEngine
} // namespace Zolva
