// The viewer-configuration attributes of an element and the published properties of viewer configurations,
// viewers and controls.

#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"

#include <climits>

namespace Zolva {
namespace AppEngine {

using DataModel::Controls::IParamViewerConfig;
using DataModel::Objects::ParamTypeInteger;
using DataModel::Objects::ParamTypeReal;

// Applies the attributes to the configuration first and publishes afterwards, so that the zoom and
// offset descriptors can take their defaults from the values just set. The result gathers the
// outcome of the reverse attribute and of the three registrations.
bool CSkinElementProperties::ParseParamViewerConfig(IParamViewerConfig& config,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
    // A null prefix becomes the empty string, so the attribute names and the property ids below
    // need no separate case.
    if (!prefix)
        prefix = "";
    // Returns a string object by value. The pointer from GetString() is used within the same
    // statement, while that temporary still exists; it must not be stored for later.
    const auto name = [prefix](const char* attribute) { return PrefixedElementAttribute(prefix, attribute); };

    // Here -1 means "not given", and the configuration then keeps the count it already has. An
    // explicit "-1" is treated the same way, while any other number, 0 included, is passed on.
    const int positionsCount = Containers::GetIntAttribute(attributes, name("positions_count").GetString(), -1);
    if (positionsCount != -1)
        config.SetPositionsCount(positionsCount);
    config.SetResponseCurve(GetResponseCurveAttribute(attributes, name("response_curve").GetString()));
    // The first contribution to the result. A false here does not end the method; the remaining
    // attributes are still applied.
    bool result = m_pFactory->ParseReverseAttribute(attributes, config, prefix);
    config.SetZoom(Containers::GetFloatAttribute(attributes, name("zoom").GetString(), 1.0f));
    config.SetOffset(Containers::GetFloatAttribute(attributes, name("offset").GetString(), 0.0f));
    config.EnablePositionsZoom(
        Containers::IsAttributeValue(attributes, name("enable_positions_zoom").GetString(), "true"));
    config.SetPositionsZoomBaseFactor(
        Containers::GetIntAttribute(attributes, name("positions_zoom_base_factor").GetString(), 1));
    config.SetMaxPositionsZoom(Containers::GetIntAttribute(attributes, name("max_positions_zoom").GetString(), -1));
    config.SetLogScale(Containers::IsAttributeValue(attributes, name("scale").GetString(), "log"));
    // The default is the opposite of the two flags above: positions zoom and log scale need an
    // explicit "true" or "log", whereas the parameter curve is used unless the attribute is
    // "false".
    config.SetUseParameterCurve(
        !Containers::IsAttributeValue(attributes, name("use_parameter_curve").GetString(), "false"));

    const char* id = GetElementPropertyOwner(attributes);
    // The attributes have taken effect by now, so an element without an id loses only the
    // published properties. The result is then that of the reverse attribute.
    if (!id)
        return result;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id, prefix);
    // Publish stands to the left of && so that it runs even when the result is already false. With
    // the operands swapped, an earlier failure would skip the registration. If this one is
    // refused, "zoom" is still published, and true && false keeps the result false.
    result = publisher.Publish("positions_count",
                               [&](const char* propertyId) {
                                   CViewerCountProperty* property = new CViewerCountProperty(
                                       &config, &IParamViewerConfig::GetPositionsCount,
                                       &IParamViewerConfig::SetPositionsCount, nullptr, nullptr);
                                   SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX,
                                                                nullptr, config.GetZoomedPositionsCount(),
                                                                ParamTypeInteger);
                                   return property;
                               }) &&
             result;
    // A maximum below the zoom's own minimum of 1 would invert the range.
    double maxZoom = Containers::GetFloatAttribute(attributes, name("max_zoom").GetString(), 10.0f);
    // Written as a negated >= so that a NaN, for which each ordered comparison is false, also ends
    // up as 1. A max_zoom of "0.5" gives the range 1 .. 1, "20" gives 1 .. 20.
    if (!(maxZoom >= 1.0))
        maxZoom = 1.0;
    result = publisher.Publish("zoom",
                               [&](const char* propertyId) {
                                   // Zoom and offset can change while the viewer is in use, so
                                   // each passes its own change event; the positions count above
                                   // passes none.
                                   CViewerWindowProperty* property = new CViewerWindowProperty(
                                       &config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom, nullptr,
                                       nullptr, &config.GetZoomChangedEvent());
                                   SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 1, maxZoom,
                                                                nullptr, config.GetZoom(), ParamTypeReal);
                                   return property;
                               }) &&
             result;
    result = publisher.Publish("offset",
                               [&](const char* propertyId) {
                                   CViewerWindowProperty* property = new CViewerWindowProperty(
                                       &config, &IParamViewerConfig::GetOffset, &IParamViewerConfig::SetOffset,
                                       nullptr, nullptr, &config.GetOffsetChangedEvent());
                                   // The offset is published as a fraction in 0 .. 1, with the
                                   // value set from the attribute above as its default.
                                   SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr,
                                                                config.GetOffset(), ParamTypeReal);
                                   return property;
                               }) &&
             result;
    return result;
}

// The viewer is handed on as its own configuration, and a failure there does not keep the value
// from being published.
bool CSkinElementProperties::ParseParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes)
{
    bool result = ParseParamViewerConfig(viewer, attributes, nullptr);
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return result;
    // This publisher has no prefix, so the property is id.value next to the unprefixed
    // configuration properties.
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id);
    result = publisher.Publish("value",
                               [&](const char* propertyId) {
                                   // The property gets a getter but no setter, which makes it
                                   // read-only. The capture events are passed besides the position
                                   // event so that the start and end of a gesture can be followed
                                   // as well as the movement.
                                   CViewerValueProperty* property = new CViewerValueProperty(
                                       &viewer, &DataModel::Controls::IParamViewer::GetPosition,
                                       &viewer.GetPositionChangedEvent(), &viewer.GetBeginCaptureEvent(),
                                       &viewer.GetEndCaptureEvent());
                                   SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr,
                                                                viewer.GetPosition(), ParamTypeReal);
                                   return property;
                               }) &&
             result;
    return result;
}

// The writable counterpart of the viewer's value: it reads GetPosition and writes through
// SetNormalizedValue, both in the range 0 .. 1. The prefix keeps the ids apart when an element has
// several controls.
bool CSkinElementProperties::ExposeControlValue(DataModel::Controls::CParamControl& control,
                                                const Containers::IConstNamedAttributes& attributes,
                                                const char* prefix)
{
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    typedef DataModel::Controls::CParamControl Control;
    CElementPropertyPublisher publisher(m_pFactory->GetModel(), m_pFactory->GetRequiredIds(), id, prefix);
    return publisher.Publish("value", [&](const char* propertyId) {
        // The begin and end functions serve gestures made through the property, and the events
        // report gestures of the control. The own-capture pair must stay together: the plain value
        // setter does not open or close a gesture.
        CControlValueProperty* property = new CControlValueProperty(
            &control, &Control::GetPosition, &Control::SetNormalizedValue, &Control::BeginOwnCapture,
            &Control::EndOwnCapture, &control.GetPositionChangedEvent(), &control.GetBeginCaptureEvent(),
            &control.GetEndCaptureEvent());
        // The default is the control's position at the time of this call, so whatever should count
        // towards it has to be set on the control beforehand.
        SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, nullptr, control.GetPosition(),
                                     ParamTypeReal);
        return property;
    });
}

} // namespace AppEngine
} // namespace Zolva
