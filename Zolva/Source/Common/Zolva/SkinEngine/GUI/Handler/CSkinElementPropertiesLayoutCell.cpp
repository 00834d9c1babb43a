// The geometry attributes of an element's layout cell and the cell's published geometry properties.

#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"

#include <climits>

namespace Zolva {
namespace AppEngine {

namespace {

using DataModel::Objects::ParamTypeBoolean;
using DataModel::Objects::ParamTypeInteger;

// "left" and "right" (or "top" and "bottom"); anything else, or nothing, is center.
Core::Align::EHAlign CellInternalHAlign(const Containers::IConstNamedAttributes& attributes)
{
    if (Containers::IsAttributeValue(attributes, "internal_h_align", "left"))
        return Core::Align::HAlignLeft;
    if (Containers::IsAttributeValue(attributes, "internal_h_align", "right"))
        return Core::Align::HAlignRight;
    // A value other than "left" and "right", such as "middle", selects center like a missing
    // attribute does, and nothing here reports it.
    return Core::Align::HAlignCenter;
}

// The vertical counterpart of CellInternalHAlign. The two results are passed together to one
// SetAlign call, so each function must return a usable alignment whatever the skin contains.
Core::Align::EVAlign CellInternalVAlign(const Containers::IConstNamedAttributes& attributes)
{
    if (Containers::IsAttributeValue(attributes, "internal_v_align", "top"))
        return Core::Align::VAlignTop;
    if (Containers::IsAttributeValue(attributes, "internal_v_align", "bottom"))
        return Core::Align::VAlignBottom;
    return Core::Align::VAlignCenter;
}

// A margin of the cell: range from the two attributes (default -100 .. 100), read whether or not it is required.
bool PublishCellMargin(CElementPropertyPublisher& publisher, Layout::IGroupLayoutCell& cell,
                       const Containers::IConstNamedAttributes& attributes, const char* suffix, const char* name,
                       const char* minName, const char* maxName, int (Layout::IGroupLayoutCell::*getter)() const,
                       void (Layout::IGroupLayoutCell::*setter)(int))
{
    // Each bound falls back on its own: with min_h_margin="0" and no max_h_margin the range is 0
    // .. 100. The two bounds are not compared with each other here.
    const int min = Containers::GetIntAttribute(attributes, minName, -100);
    const int max = Containers::GetIntAttribute(attributes, maxName, 100);
    // The lambda holds references to min, max and the other arguments of this call, so it may run
    // only while this function is still active.
    return publisher.Publish(suffix, [&](const char*) {
        CCellMarginProperty* property = new CCellMarginProperty(&cell, getter, setter, nullptr, nullptr);
        // The default is the margin the cell has at this moment, so a margin set on the cell
        // before this step becomes the property's default. It is not clamped to min .. max here.
        SetElementPropertyDescriptor(property->GetDescriptor(), name, min, max, NewElementIntegerTexts(),
                                     (cell.*getter)(), ParamTypeInteger);
        return property;
    });
}

// One dimension of the cell's size or of a size limit: the structure getter and setter and the member's
// accessors; its value-changed event, when the cell notifies the change itself. The getter may be a member of a
// virtual base of the cell (the size's).
template <class Getter>
bool PublishCellSize(CElementPropertyPublisher& publisher, Layout::ILayoutCell& cell, const char* suffix,
                     const char* name, int min, Getter getter,
                     void (Layout::ILayoutCell::*setter)(const Core::C2DSize&),
                     int (Core::C2DSize::*memberGetter)() const, void (Core::C2DSize::*memberSetter)(int),
                     Core::IEventProvider* changed)
{
    // Getter is a template parameter because C++ does not convert a pointer to a member of a
    // virtual base into a pointer to a member of the derived class. A fixed ILayoutCell signature
    // would therefore refuse such a getter, while applying it to the cell with .* works for both
    // kinds.
    return publisher.Publish(suffix, [&](const char*) {
        // The cell's setter takes a whole C2DSize, though the property stands for one dimension.
        // The member accessors say which one, so the pair must match the suffix: "min_width" and
        // "min_height" share GetMinSize and SetMinSize and differ only in these two arguments.
        CCellSizeProperty* property =
            new CCellSizeProperty(&cell, getter, setter, memberGetter, memberSetter, nullptr, nullptr, changed);
        // The default is read in two steps, first the structure and then its dimension: for a cell
        // of 200 x 50, "height" gets the size from the getter and takes 50 from it.
        SetElementPropertyDescriptor(property->GetDescriptor(), name, min, INT_MAX, NewElementIntegerTexts(),
                                     ((cell.*getter)().*memberGetter)(), ParamTypeInteger);
        return property;
    });
}

// Publishes one coordinate of the cell's position. No setter goes into the property, as the
// position is a result that is read here and not set; the cell's position event is passed along so
// that changes can be followed. Both coordinates share that one event.
bool PublishCellPosition(CElementPropertyPublisher& publisher, Layout::ILayoutCell& cell, const char* suffix,
                         const char* name, int (Core::C2DPoint::*memberGetter)() const)
{
    return publisher.Publish(suffix, [&](const char*) {
        CCellPositionProperty* property = new CCellPositionProperty(&cell, &Layout::ILayoutCell::GetPosition,
                                                                    memberGetter, &cell.GetPositionChangedEvent());
        // The default is the coordinate at the time of publishing, which may still change
        // afterwards.
        SetElementPropertyDescriptor(property->GetDescriptor(), name, 0, INT_MAX, NewElementIntegerTexts(),
                                     (cell.GetPosition().*memberGetter)(), ParamTypeInteger);
        return property;
    });
}

// The offsets range over the whole int, so that writers that respect ranges can move the cell left and up; the
// default is no offset.
bool PublishCellOffset(CElementPropertyPublisher& publisher, Layout::ILayoutCell& cell, const char* suffix,
                       const char* name, int (Core::C2DVector::*memberGetter)() const,
                       void (Core::C2DVector::*memberSetter)(int))
{
    return publisher.Publish(suffix, [&](const char*) {
        CCellOffsetProperty* property =
            new CCellOffsetProperty(&cell, &Layout::ILayoutCell::GetOffset, &Layout::ILayoutCell::SetOffset,
                                    memberGetter, memberSetter, nullptr, nullptr);
        // Unlike the margins and sizes, the default is a fixed 0 and not the cell's current value:
        // with h_offset="12" the cell is already offset by 12 while the property's default stays
        // 0. The lower bound is -INT_MAX rather than INT_MIN, which keeps the range symmetric, so
        // negating a value in it cannot overflow.
        SetElementPropertyDescriptor(property->GetDescriptor(), name, -INT_MAX, INT_MAX, NewElementIntegerTexts(), 0,
                                     ParamTypeInteger);
        return property;
    });
}

} // namespace

// Works in two phases: the attributes go into the cell first, then the properties are published.
// The order matters because most descriptors take their default from the cell's current state. A
// refusal in the second phase undoes nothing: the cell keeps its geometry, and properties
// published before the refusal stay.
bool CSkinElementProperties::ParseLayoutCellAttributes(Layout::IGroupLayoutCell& cell,
                                                       const Containers::IConstNamedAttributes& attributes)
{
    // Both directions are set in one call, so an element that names only one of them gets center
    // for the other.
    cell.SetAlign(Layout::IGroupLayoutCell::Alignment(CellInternalHAlign(attributes), CellInternalVAlign(attributes)));
    // Only "false" hides the cell; a missing attribute or any other value shows it.
    cell.SetVisible(!Containers::IsAttributeValue(attributes, "display", "false"));
    cell.SetOffset(Core::C2DVector(Containers::GetIntAttribute(attributes, "h_offset", 0),
                                   Containers::GetIntAttribute(attributes, "v_offset", 0)));
    // Each dimension falls back to -1 separately: min_width="40" alone gives (40, -1). The
    // published size limits start their range at -1 for this reason, so that an absent limit is
    // still a value within the range.
    cell.SetMinSize(Core::C2DSize(Containers::GetIntAttribute(attributes, "min_width", -1),
                                  Containers::GetIntAttribute(attributes, "min_height", -1)));
    cell.SetMaxSize(Core::C2DSize(Containers::GetIntAttribute(attributes, "max_width", -1),
                                  Containers::GetIntAttribute(attributes, "max_height", -1)));

    const char* id = GetElementPropertyOwner(attributes);
    // Without an id there is nothing to publish, which counts as success; the geometry above has
    // been applied all the same.
    if (!id)
        return true;
    typedef Layout::IGroupLayoutCell Group;
    typedef Layout::ILayoutCell Cell;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    // Width and height share this event, since both are parts of the one size. The size limits get
    // a null event below.
    Core::IEventProvider* sizeChanged = &cell.GetSizeEvent();
    // The && chain fixes the order of registration and stops at the first false: if "v_margin" is
    // refused, neither the alignments nor anything after them is created. A new property added to
    // the chain takes part in this, so its place decides what it can block.
    return PublishCellMargin(publisher, cell, attributes, "h_margin", "H Margin", "min_h_margin", "max_h_margin",
                             &Group::GetHMargin, &Group::SetHMargin) &&
           PublishCellMargin(publisher, cell, attributes, "v_margin", "V Margin", "min_v_margin", "max_v_margin",
                             &Group::GetVMargin, &Group::SetVMargin) &&
           publisher.Publish("internal_h_align",
                             [&](const char*) {
                                 CCellHAlignProperty* property = new CCellHAlignProperty(
                                     &cell, &Group::GetHAlign, &Group::SetHAlign, nullptr, nullptr);
                                 // The three texts belong to the values 0 .. 2 in this order, so
                                 // "center" stands for 1. The order of the texts, the range and
                                 // the numbers of the property's Conversion have to be changed
                                 // together.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "Internal H-Align", 0, 2,
                                     NewElementEnumTexts("left;center;right"),
                                     CCellHAlignProperty::Conversion::ToValue(cell.GetHAlign()), ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("internal_v_align",
                             [&](const char*) {
                                 CCellVAlignProperty* property = new CCellVAlignProperty(
                                     &cell, &Group::GetVAlign, &Group::SetVAlign, nullptr, nullptr);
                                 // The default goes through the same Conversion that the property
                                 // uses, not through a cast of the enum, so it does not depend on
                                 // the numbering of EVAlign.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "Internal V-Align", 0, 2,
                                     NewElementEnumTexts("top;center;bottom"),
                                     CCellVAlignProperty::Conversion::ToValue(cell.GetVAlign()), ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("display",
                             [&](const char*) {
                                 CCellDisplayProperty* property = new CCellDisplayProperty(
                                     &cell, &Cell::IsVisible, &Cell::SetVisible, nullptr, nullptr);
                                 // The text order puts "false" at 0 and "true" at 1, matching the
                                 // default computed from IsVisible: display="false" has hidden the
                                 // cell above, so the default is then 0.
                                 SetElementPropertyDescriptor(property->GetDescriptor(), "Display", 0, 1,
                                                              NewElementEnumTexts("false;true"),
                                                              cell.IsVisible() ? 1 : 0, ParamTypeBoolean);
                                 return property;
                             }) &&
           PublishCellSize(publisher, cell, "width", "Width", 0, &Cell::GetSize, &Cell::SetFixedWidth,
                           &Core::C2DSize::GetWidth, &Core::C2DSize::SetWidth, sizeChanged) &&
           PublishCellSize(publisher, cell, "height", "Height", 0, &Cell::GetSize, &Cell::SetFixedHeight,
                           &Core::C2DSize::GetHeight, &Core::C2DSize::SetHeight, sizeChanged) &&
           PublishCellSize(publisher, cell, "min_width", "Min Width", -1, &Cell::GetMinSize, &Cell::SetMinSize,
                           &Core::C2DSize::GetWidth, &Core::C2DSize::SetWidth, nullptr) &&
           PublishCellSize(publisher, cell, "min_height", "Min Height", -1, &Cell::GetMinSize, &Cell::SetMinSize,
                           &Core::C2DSize::GetHeight, &Core::C2DSize::SetHeight, nullptr) &&
           PublishCellSize(publisher, cell, "max_width", "Max Width", -1, &Cell::GetMaxSize, &Cell::SetMaxSize,
                           &Core::C2DSize::GetWidth, &Core::C2DSize::SetWidth, nullptr) &&
           PublishCellSize(publisher, cell, "max_height", "Max Height", -1, &Cell::GetMaxSize, &Cell::SetMaxSize,
                           &Core::C2DSize::GetHeight, &Core::C2DSize::SetHeight, nullptr) &&
           PublishCellPosition(publisher, cell, "h_position", "H Position", &Core::C2DPoint::GetX) &&
           PublishCellPosition(publisher, cell, "v_position", "V Position", &Core::C2DPoint::GetY) &&
           PublishCellOffset(publisher, cell, "h_offset", "Horizontal Offset", &Core::C2DVector::GetDX,
                             &Core::C2DVector::SetDX) &&
           PublishCellOffset(publisher, cell, "v_offset", "Vertical Offset", &Core::C2DVector::GetDY,
                             &Core::C2DVector::SetDY);
}

} // namespace AppEngine
} // namespace Zolva
