/*
 * Builds the widgets that control several parameters at once: scratch pad, joystick, two-axis pad
 * and zoom selector. Each begin describes its axes in a small array of attribute prefix and
 * control, then loops over it to connect parameters and apply attributes, so that "x_" and
 * "param_id" together name the attribute of one axis. The widgets start on the model's missing
 * param, and an axis without an id of its own is not connected to another. Sizing and attachment
 * come last, and the result is true only if every checked step succeeded.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CPadElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/Widgets/Joystick/CGUIImageParamJoystick.h"
#include "Zolva/Widgets/Pads/CGUIParamMouseCoordinates.h"
#include "Zolva/Widgets/Pads/CGUIXYZoomSelector.h"
#include "Zolva/Widgets/ScratchPad/CParamScratchPad.h"
#include <climits>

namespace Zolva {
namespace AppEngine {

namespace {

// One axis pixel range of the scratch pad.
typedef TElementProperty<DataModel::GUIWidgets::CParamScratchPad, int> CScratchPadPixelRangeProperty;

// An axis of a pad: its attribute prefix and its control.
struct SPadAxis
{
    // The prefix is put in front of each attribute name of the axis: "x_zoom_" with "param_id"
    // gives "x_zoom_param_id". The control belongs to the widget, so the pointer is valid only as
    // long as the widget is.
    const char* m_Prefix;
    DataModel::Controls::CParamControl* m_pControl;
};

// Whether prefix + "param_id" is present.
bool HasPadAxisParam(const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    // Presence alone counts: an attribute with an empty value is still taken as present.
    return attributes.GetValue(PrefixedElementAttribute(prefix, "param_id").GetString()) != nullptr;
}

// The Warning of a pad whose axes are all unconnected: the element name and the text.
void WarnUnconnectedPad(Core::IMessageLog* log, const char* element, const char* text)
{
    // Without a log the warning is dropped, and the pad is built in the same way. The warning does
    // not affect the result of the element.
    if (!log)
        return;
    Core::CCharString message(element);
    message.Append(text);
    log->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
}

} // namespace

const CPadElementCreator::SElement CPadElementCreator::kElements[] = {
    {"XYZ_PARAM_SCRATCH_PAD",
     &CPadElementCreator::BeginXYZParamScratchPad,
     &CPadElementCreator::EndWidgetElement,
     {"x_param_id", "y_param_id", "z_param_id"}},
    {"XYZ_IMAGE_PARAM_JOYSTICK",
     &CPadElementCreator::BeginXYZImageParamJoystick,
     &CPadElementCreator::EndWidgetElement,
     {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_PARAM_PAD",
     &CPadElementCreator::BeginXYParamPad,
     &CPadElementCreator::EndWidgetElement,
     {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_ZOOM_SELECT_PAD",
     &CPadElementCreator::BeginXYZoomSelectPad,
     &CPadElementCreator::EndWidgetElement,
     {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"}},
};

bool CPadElementCreator::BeginXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CParamScratchPad Pad;
    Handler().OpenStyleScope(attributes);
    ISkinModel& model = Factory().GetModel();
    // There is one placeholder for each axis, so the pad has three parameters to refer to even if
    // the skin names none of them.
    Pad* pad = new Pad(model.GetMissingParam(), model.GetMissingParam(), model.GetMissingParam());
    const SPadAxis axes[] = {{"x_", &pad->GetXControl()}, {"y_", &pad->GetYControl()}, {"z_", &pad->GetZControl()}};
    bool anyParam = false;
    // Axes without an id are skipped and keep the missing param. The flag records whether at least
    // one was connected, which decides on the warning below.
    for (const SPadAxis& axis : axes)
        if (HasPadAxisParam(attributes, axis.m_Prefix))
        {
            Handler().GetConnections().ConnectParam(*axis.m_pControl, attributes, axis.m_Prefix);
            anyParam = true;
        }
    // Without a z parameter the third axis is turned off on the pad itself, while a missing x or y
    // only stays unconnected.
    if (!HasPadAxisParam(attributes, "z_"))
        pad->SetZEnabled(false);
    pad->GetMouseControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    if (!anyParam)
        WarnUnconnectedPad(Handler().GetMessageLog(), "XYZ_PARAM_SCRATCH_PAD",
                           ", not connected to any parameter (x, y or z)");
    bool result = true;
    // The call stands to the left of && so that it runs for each axis; with result first, one
    // failure would skip the attributes of the remaining axes.
    for (const SPadAxis& axis : axes)
        result = Handler().GetConnections().ApplyParamControlAttributes(*axis.m_pControl, attributes, axis.m_Prefix) &&
                 result;

    // Pointers to the setter and getter let one loop handle the pixel range of the three axes. The
    // setters take a double and the getters return an int, so the two signatures must be kept
    // apart.
    struct SPixelRange
    {
        const char* m_Prefix;
        void (Pad::*m_Set)(double);
        int (Pad::*m_Get)() const;
    };
    static const SPixelRange ranges[] = {{"x_", &Pad::SetXPixelRange, &Pad::GetXPixelRange},
                                         {"y_", &Pad::SetYPixelRange, &Pad::GetYPixelRange},
                                         {"z_", &Pad::SetZPixelRange, &Pad::GetZPixelRange}};
    // Null means that the element has no owner id for its properties; the loop below then still
    // applies the ranges but publishes none.
    const char* id = GetElementPropertyOwner(attributes);
    for (const SPixelRange& range : ranges)
    {
        const Core::CCharString name = PrefixedElementAttribute(range.m_Prefix, "pixel_range");
        const int pixels = Containers::GetIntAttribute(attributes, name.GetString(), -1);
        // -1 marks an absent attribute and keeps the pad's own range. The value is set before
        // publishing, because the property reads it back as its default.
        if (pixels != -1)
            (pad->*range.m_Set)(pixels);
        if (!id)
            continue;
        CElementPropertyPublisher publisher(model, Factory().GetRequiredIds(), id, range.m_Prefix);
        // The callback creates the property under the id that Publish passes to it. As above, the
        // call comes before && result, so a failed axis does not keep the next from being
        // published.
        result = publisher.Publish("pixel_range", [&](const char* propertyId) {
            CScratchPadPixelRangeProperty* property =
                new CScratchPadPixelRangeProperty(pad, range.m_Get, range.m_Set, nullptr, nullptr);
            // The descriptor is an integer from 0 to INT_MAX whose default is the current range:
            // with "x_pixel_range" 300 the x property defaults to 300, and without the attribute
            // to the range the pad was built with.
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX, nullptr,
                                         (pad->*range.m_Get)(), DataModel::Objects::ParamTypeInteger);
            return property;
        }) && result;
    }

    // The same box gives the pad its size and tells the attachment which dimensions are automatic,
    // so the two agree.
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    pad->SetSize(box.m_Size);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(pad, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return result && placed;
}

bool CPadElementCreator::BeginXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CImageJoystickGraphics JoystickGraphics;
    Handler().OpenStyleScope(attributes);
    ISkinModel& model = Factory().GetModel();
    DataModel::GUIWidgets::CGUIImageParamJoystick* joystick = new DataModel::GUIWidgets::CGUIImageParamJoystick(
        model.GetMissingParam(), model.GetMissingParam(), model.GetMissingParam());
    // The pointers refer to controls inside the joystick, so this array is for use within this
    // method only.
    const SPadAxis axes[] = {
        {"x_", &joystick->GetXControl()}, {"y_", &joystick->GetYControl()}, {"z_", &joystick->GetZControl()}};
    bool result = true;
    bool anyParam = false;
    // Unlike the scratch pad, the joystick disables the control of an axis that has no parameter.
    // The enabled attribute is read for connected axes only, so it cannot turn an unconnected one
    // back on at this step.
    for (const SPadAxis& axis : axes)
        if (HasPadAxisParam(attributes, axis.m_Prefix))
        {
            Handler().GetConnections().ConnectParam(*axis.m_pControl, attributes, axis.m_Prefix);
            result = Factory().ParseEnabledAttribute(attributes, *axis.m_pControl, axis.m_Prefix) && result;
            anyParam = true;
        }
        else
            axis.m_pControl->SetEnabled(false);
    // The z control is already disabled by the loop; this also tells the joystick itself to do
    // without its third axis.
    if (!HasPadAxisParam(attributes, "z_"))
        joystick->SetZEnabled(false);
    joystick->GetMouseControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    if (!anyParam)
        WarnUnconnectedPad(Handler().GetMessageLog(), "XYZ_IMAGE_PARAM_JOYSTICK",
                           ", not connected to any parameter (x, y or z)");
    // Runs for connected and unconnected axes alike, after the connections are made, and adds to
    // the result that the enabled attributes have started.
    for (const SPadAxis& axis : axes)
        result = Handler().GetConnections().ApplyParamControlAttributes(*axis.m_pControl, attributes, axis.m_Prefix) &&
                 result;

    JoystickGraphics& drawer = joystick->GetJoystickGraphics();
    // The images are for the thumb alone, so they do not determine the size of the widget; that
    // comes from the element box below.
    ControlElements::LoadStateImages(Handler().GetImageLoader(), attributes, {"thumb_image"},
                                     ControlElements::kPushableStateCount, drawer, &JoystickGraphics::SetThumbImage,
                                     &JoystickGraphics::SetThumbAlphaImage);
    // The current margin serves as the fallback, so an absent attribute writes back the value the
    // drawer already has. It is read after the images are loaded.
    drawer.SetHorizontalMargin(Containers::GetIntAttribute(attributes, "h_margin", drawer.GetHorizontalMargin()));
    drawer.SetVerticalMargin(Containers::GetIntAttribute(attributes, "v_margin", drawer.GetVerticalMargin()));
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    joystick->SetSize(box.m_Size);
    // The state is exposed before the attachment, and the earlier result is combined last so that
    // this step runs even after a failure.
    result = Handler().GetElementProperties().ExposePushedState(joystick->GetPushableState(), attributes) && result;
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(joystick, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return result && placed;
}

bool CPadElementCreator::BeginXYParamPad(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    ISkinModel& model = Factory().GetModel();
    // This pad has two axes only, and so takes two placeholders and has no third axis to turn off.
    DataModel::GUIWidgets::CGUIParamMouseCoordinates* pad =
        new DataModel::GUIWidgets::CGUIParamMouseCoordinates(model.GetMissingParam(), model.GetMissingParam());
    const SPadAxis axes[] = {{"x_", &pad->GetXParamControl()}, {"y_", &pad->GetYParamControl()}};
    bool anyParam = false;
    for (const SPadAxis& axis : axes)
        if (HasPadAxisParam(attributes, axis.m_Prefix))
        {
            Handler().GetConnections().ConnectParam(*axis.m_pControl, attributes, axis.m_Prefix);
            anyParam = true;
        }
    // One connected axis is enough to avoid the warning, so a pad that moves only x or only y is
    // accepted silently.
    if (!anyParam)
        WarnUnconnectedPad(Handler().GetMessageLog(), "XY_PARAM_PAD", ", not connected to any parameter (x or y)");
    bool result = true;
    // Applied to both axes, whether connected or not, and a failure on x does not skip y.
    for (const SPadAxis& axis : axes)
        result = Handler().GetConnections().ApplyParamControlAttributes(*axis.m_pControl, attributes, axis.m_Prefix) &&
                 result;
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    pad->SetSize(box.m_Size);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(pad, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return result && placed;
}

bool CPadElementCreator::BeginXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    ISkinModel& model = Factory().GetModel();
    // Six placeholders are needed, two each for position, zoom and offset.
    DataModel::GUIWidgets::CGUIXYZoomSelector* selector = new DataModel::GUIWidgets::CGUIXYZoomSelector(
        model.GetMissingParam(), model.GetMissingParam(), model.GetMissingParam(), model.GetMissingParam(),
        model.GetMissingParam(), model.GetMissingParam());
    // The longer prefixes keep the groups apart: "x_" reads "x_param_id", while "x_offset_" reads
    // "x_offset_param_id".
    const SPadAxis axes[] = {{"x_", &selector->GetXParamControl()},
                             {"y_", &selector->GetYParamControl()},
                             {"x_zoom_", &selector->GetXZoomParamControl()},
                             {"y_zoom_", &selector->GetYZoomParamControl()},
                             {"x_offset_", &selector->GetXOffsetParamControl()},
                             {"y_offset_", &selector->GetYOffsetParamControl()}};
    // Each of the six parameters is optional by itself. No flag is kept here, so a selector
    // without any connection gives no warning from this method.
    for (const SPadAxis& axis : axes)
        if (HasPadAxisParam(attributes, axis.m_Prefix))
            Handler().GetConnections().ConnectParam(*axis.m_pControl, attributes, axis.m_Prefix);
    // The selection rectangle is white unless "color" gives another colour.
    selector->GetSelectorGraphics().GetRectangleGraphics().SetColor(
        Containers::GetColorAttribute(attributes, "color", Core::CRGBColor(255, 255, 255)));
    selector->GetSelectorMouseControl().SetResetModifierKey(
        CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    bool result = true;
    // The six controls all get their attributes, and one failure makes the element report false
    // without cutting the loop short.
    for (const SPadAxis& axis : axes)
        result = Handler().GetConnections().ApplyParamControlAttributes(*axis.m_pControl, attributes, axis.m_Prefix) &&
                 result;
    // As for the other pads, the size comes from the attributes and is set on the widget before it
    // is attached.
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    selector->SetSize(box.m_Size);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(selector, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return result && placed;
}

} // namespace AppEngine
} // namespace Zolva
