#pragma once

// The steps that the grid, curve graph and colour map elements share: the published properties of their drawers
// and viewers, the grid drawer's attributes, and the size and placement of their widget.

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertyParams.h"

#include <climits>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace DataModel {
namespace GUIWidgets {
class CGridGraphics;
}
} // namespace DataModel
namespace GUI {
class ILightWidget;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CSkinUIElementsHandler;

// "width" and "height" as the element gave them (-1 for an absent or unreadable one).
struct SGraphElementSize
{
    int m_Width;
    int m_Height;
};
SGraphElementSize ReadGraphElementSize(const Containers::IConstNamedAttributes& attributes);

// The size (a missing or negative dimension is 0) set on the widget's drawer, then the widget placed in the
// current layout: auto width exactly when "width" is absent, auto height exactly when "height" is absent, the
// size applied to the cell, not mouse-sensitive unless "mouse_sensitive" is "true". The placement's result.
bool PlaceGraphElementWidget(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget,
                             const SGraphElementSize& size, const Containers::IConstNamedAttributes& attributes);

// The drawer attributes of GRID and CURVE_GRID: origin colour and pen, line colour and pen, subdivision colour
// (default the line colour just read) and pen, and the subdivision counts along x and y. Colours default to the
// text colour.
void ApplyGridDrawerAttributes(DataModel::GUIWidgets::CGridGraphics& drawer,
                               const Containers::IConstNamedAttributes& attributes, const Core::CRGBColor& textColor);

// Published settings of a graph element, read and written through the target's getter and setter.
// id.x_extra_pixels and id.y_extra_pixels (read-only integers 0 .. 2147483647 shown with two decimals), which
// follow the drawer's extra-pixels event; both are attempted. True when neither was refused.
template <class Drawer>
bool PublishGraphExtraPixels(CElementPropertyPublisher& publisher, Drawer& drawer)
{
    typedef TElementConstProperty<Drawer, double> Property;
    const auto make = [&drawer](double (Drawer::*getter)() const) {
        return [&drawer, getter](const char* propertyId) {
            Property* property = new Property(&drawer, getter, &drawer.GetExtraPixelsChangedEvent());
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX, nullptr,
                                         (drawer.*getter)(), DataModel::Objects::ParamTypeInteger);
            return property;
        };
    };
    const bool x = publisher.Publish("x_extra_pixels", make(&Drawer::GetXExtraPixels));
    const bool y = publisher.Publish("y_extra_pixels", make(&Drawer::GetYExtraPixels));
    return x && y;
}

// A read-write on/off setting (anti-aliasing, orientation, pause) under the suffix, shown with the two value
// texts ("Off;On"); the property notifies its own event after every write.
template <class S>
bool PublishGraphFlag(CElementPropertyPublisher& publisher, const char* suffix, S& target,
                      bool (S::*getter)() const, void (S::*setter)(bool), const char* texts)
{
    typedef TElementProperty<S, bool> Property;
    return publisher.Publish(suffix, [&](const char* propertyId) {
        Property* property = new Property(&target, getter, setter, nullptr, nullptr);
        SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, NewElementEnumTexts(texts),
                                     (target.*getter)() ? 1.0 : 0.0, DataModel::Objects::ParamTypeBoolean);
        return property;
    });
}

} // namespace AppEngine
} // namespace Zolva
