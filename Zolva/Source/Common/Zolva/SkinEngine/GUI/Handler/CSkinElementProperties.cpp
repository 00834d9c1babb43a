// The published properties of widgets, widget cells, groups and layout options.

#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"

namespace Zolva {
namespace AppEngine {

using DataModel::Objects::ParamTypeBoolean;
using DataModel::Objects::ParamTypeInteger;
using DataModel::Objects::ParamTypeReal;

bool CSkinElementProperties::ExposeWidgetProperties(GUI::IWidgetBase& widget,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    // Without an id there is no name to publish under. That is a success, not an error, so
    // elements without one load normally.
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    // Each step answers true when its property is not required, so the chain goes on to the next;
    // it stops at the first refusal. For an element "knob", a refused "knob.mouse_over" means
    // "knob.focus" and "knob.opacity" are not even built, while properties accepted earlier stay
    // in the model. The lambdas may capture by reference because Publish calls them before it
    // returns.
    return publisher.Publish("mouse_over",
                             [&](const char* propertyId) {
                                 // Just a getter is passed, so this state can be read but not set
                                 // through the model. The event is handed over because the state
                                 // changes in the widget, not through the property.
                                 CWidgetMouseOverProperty* property = new CWidgetMouseOverProperty(
                                     &widget, &GUI::IWidgetBase::IsMouseOver, &widget.GetMouseOverChangedEvent());
                                 SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr,
                                                              0, ParamTypeBoolean);
                                 return property;
                             }) &&
           publisher.Publish("focus",
                             [&](const char* propertyId) {
                                 // Focus has a setter as well as a getter, so writing the property
                                 // can move the focus. The changed event covers focus changes that
                                 // start in the widget.
                                 CWidgetFocusProperty* property = new CWidgetFocusProperty(
                                     &widget, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr, nullptr,
                                     &widget.GetFocusChangedEvent());
                                 SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr,
                                                              0, ParamTypeBoolean);
                                 return property;
                             }) &&
           publisher.Publish("opacity", [&](const char* propertyId) {
               // The opacity is a real number from 0 to 1, unlike the two on/off states before it.
               // The widget's opacity is read at this moment for the descriptor, so a value the
               // skin sets for the widget has to be applied before this method is called.
               CWidgetOpacityProperty* property =
                   new CWidgetOpacityProperty(&widget, &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr,
                                              nullptr, &widget.GetOpacityChangedEvent());
               SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr, widget.GetOpacity(),
                                            ParamTypeReal);
               return property;
           });
}

bool CSkinElementProperties::ExposeWidgetCellVisibility(GUI::CBaseWidgetLayoutCell& cell,
                                                        const Containers::IConstNamedAttributes& attributes)
{
    // The same rule as for widgets: no id, nothing published, and the result is true.
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    return publisher.Publish("visible", [&](const char* propertyId) {
        // Visibility is read and set through the layout cell, not through the widget itself. No
        // changed event is handed over here, unlike for the widget's focus and opacity.
        CWidgetCellVisibleProperty* property =
            new CWidgetCellVisibleProperty(&cell, &GUI::CBaseWidgetLayoutCell::IsWidgetVisible,
                                           &GUI::CBaseWidgetLayoutCell::SetWidgetVisible, nullptr, nullptr);
        // The texts are listed in value order: 0 is "Hide" and 1 is "Show". The third value comes
        // from the cell, so a cell that starts hidden is described with 0.
        SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, NewElementEnumTexts("Hide;Show"),
                                     cell.IsWidgetVisible() ? 1 : 0, ParamTypeBoolean);
        return property;
    });
}

bool CSkinElementProperties::ExposeGroupProperties(Layout::CGroupLayoutCell& group,
                                                   const Containers::IConstNamedAttributes& attributes)
{
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    typedef Layout::CGroupLayoutCell Group;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    // The lambdas here ignore the property id they receive, because the descriptors carry fixed
    // names such as "Layout". The id still decides whether the property is made and where it is
    // registered, so two groups have distinct ids but the same descriptor name.
    return publisher.Publish("layout_type",
                             [&](const char*) {
                                 CGroupLayoutTypeProperty* property = new CGroupLayoutTypeProperty(
                                     &group, &Group::GetLayoutType, &Group::SetLayoutType, nullptr, nullptr);
                                 // The range 0 to 2 covers the three texts, which must stand in
                                 // the order of the numbers that the property's Conversion gives.
                                 // A further layout type would need a text here and a higher
                                 // maximum.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "Layout", 0, 2,
                                     NewElementEnumTexts("horizontal;vertical;stack"),
                                     CGroupLayoutTypeProperty::Conversion::ToValue(group.GetLayoutType()),
                                     ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("spacing",
                             [&](const char*) {
                                 CGroupSpacingProperty* property = new CGroupSpacingProperty(
                                     &group, &Group::GetSpacing, &Group::SetSpacing, nullptr, nullptr);
                                 // The skin can narrow or widen the range for each group: with
                                 // just "max_spacing" set to 40, it runs from -100 to 40. Both
                                 // attributes are read inside the lambda, so they have no effect
                                 // unless the spacing property is required.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "Spacing",
                                     Containers::GetIntAttribute(attributes, "min_spacing", -100),
                                     Containers::GetIntAttribute(attributes, "max_spacing", 100),
                                     NewElementIntegerTexts(), group.GetSpacing(), ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("reflow", [&](const char*) {
               CGroupReflowProperty* property =
                   new CGroupReflowProperty(&group, &Group::IsReflow, &Group::SetReflow, nullptr, nullptr);
               // As with visibility, the texts follow the values: 0 is "Off" and 1 is "On".
               SetElementPropertyDescriptor(property->GetDescriptor(), "Reflow", 0, 1, NewElementEnumTexts("Off;On"),
                                            group.IsReflow() ? 1 : 0, ParamTypeBoolean);
               return property;
           });
}

// Works on the options object alone, so the caller decides which cell's alignment and flex are
// published. The options are kept by address in each property and must stay valid until the model
// disconnects it.
bool CSkinElementProperties::ExposeLayoutOptions(Layout::ILayoutOptions& options,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    typedef Layout::ILayoutOptions Options;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    // The same chain as for groups: a refused "h_align" leaves "v_align" and "flex" unbuilt, and
    // the method returns false.
    return publisher.Publish("h_align",
                             [&](const char*) {
                                 COptionsHAlignProperty* property = new COptionsHAlignProperty(
                                     &options, &Options::GetHAlign, &Options::SetHAlign, nullptr, nullptr);
                                 // The current alignment goes through the property's own
                                 // Conversion, so the descriptor and the property use the same
                                 // numbering. The texts have to follow that numbering too.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "H Align", 0, 2,
                                     NewElementEnumTexts("left;center;right"),
                                     COptionsHAlignProperty::Conversion::ToValue(options.GetHAlign()),
                                     ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("v_align",
                             [&](const char*) {
                                 COptionsVAlignProperty* property = new COptionsVAlignProperty(
                                     &options, &Options::GetVAlign, &Options::SetVAlign, nullptr, nullptr);
                                 // The same three-value layout as the horizontal alignment, with
                                 // the middle text for value 1 in both.
                                 SetElementPropertyDescriptor(
                                     property->GetDescriptor(), "V Align", 0, 2,
                                     NewElementEnumTexts("top;center;bottom"),
                                     COptionsVAlignProperty::Conversion::ToValue(options.GetVAlign()),
                                     ParamTypeInteger);
                                 return property;
                             }) &&
           publisher.Publish("flex", [&](const char*) {
               COptionsFlexProperty* property =
                   new COptionsFlexProperty(&options, &Options::GetFlex, &Options::SetFlex, nullptr, nullptr);
               // The type is real although the texts come from the same helper as the integer
               // spacing, so a flex value may have a fraction. The range is fixed at 0 to 100 and,
               // unlike the spacing range, cannot be changed by attributes.
               SetElementPropertyDescriptor(property->GetDescriptor(), "Flex", 0, 100, NewElementIntegerTexts(),
                                            options.GetFlex(), ParamTypeReal);
               return property;
           });
}

} // namespace AppEngine
} // namespace Zolva
