/*
 * Turns six skin elements into widgets that control a parameter: buttons, toggle switches and menu
 * buttons, each in an image and an invisible form. The kElements table leads from the element name
 * to a begin method, which opens the style scope, creates the widget on the model's missing
 * parameter, connects the real one, applies the control attributes, settles the size, exposes
 * properties and attaches the widget. The image forms take their size from the loaded images, the
 * invisible ones from the width and height attributes. Step results are gathered and combined only
 * in the return, so a widget is still attached after an earlier step failed.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CButtonElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"
#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"

namespace Zolva {
namespace AppEngine {

namespace {

using DataModel::GUIWidgets::CGUIImageParamButton;
using DataModel::GUIWidgets::CGUIImageParamDropDownList;
using DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using DataModel::GUIWidgets::CGUIInvisibleParamButton;
using DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
using DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using DataModel::GUIWidgets::CPushableWidgetState;

// The loop flag of the two parameter buttons.
template <class Button>
using TButtonLoopProperty = TElementProperty<Button, bool>;

// id.loop of a parameter button: writable, default the button's flag now.
template <class Button>
bool ExposeParamButtonLoop(CSkinUIElementsHandler& handler, Button& button,
                           const Containers::IConstNamedAttributes& attributes)
{
    // Without an owner id there is no name to publish the property under, which counts as success,
    // so elements without one pass.
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(handler.GetModelFactory().GetModel(),
                                        handler.GetModelFactory().GetRequiredIds(), id);
    return publisher.Publish("loop", [&](const char*) {
        // The property works directly on the button through GetLoop and SetLoop and keeps no
        // separate flag here, so the button has to outlive it.
        TButtonLoopProperty<Button>* property =
            new TButtonLoopProperty<Button>(&button, &Button::GetLoop, &Button::SetLoop, nullptr, nullptr);
        // The range 0 to 1 matches the order of the texts, 0 for false and 1 for true. The default
        // is read from the button at this moment, so SetLoop must already have run: with
        // loop="false" the default is 0, without the attribute it is 1.
        SetElementPropertyDescriptor(property->GetDescriptor(), "Loop", 0, 1, NewElementEnumTexts("false;true"),
                                     button.GetLoop() ? 1 : 0, DataModel::Objects::ParamTypeBoolean);
        return property;
    });
}

// The state images of a toggle switch or a menu button, the drawer sized to the largest.
void LoadPushableImageSet(CSkinUIElementsHandler& handler, CPushableImageWidgetGraphics& drawer,
                          const Containers::IConstNamedAttributes& attributes)
{
    // All five states are loaded, and a state without its own image borrows the normal one. With
    // only "image" and "image_pushed" given, the disabled, hover and focus slots show "image".
    // FitSize has to follow the loading, since callers pass the drawer's size on as the size of
    // the widget.
    ControlElements::LoadStateImages(
        handler.GetImageLoader(), attributes, {"image"}, ControlElements::kPushableStateCount, drawer,
        &CPushableImageWidgetGraphics::SetImage, &CPushableImageWidgetGraphics::SetAlphaImage);
    drawer.FitSize();
}

// Only "false" turns looping off.
bool IsParamButtonLooping(const Containers::IConstNamedAttributes& attributes)
{
    return !Containers::IsAttributeValue(attributes, "loop", "false");
}

} // namespace

// All six rows share EndWidgetElement and record only param_id, so the elements differ just in
// their begin method. The image and invisible forms of a widget are separate rows with separate
// methods, and a change to one form usually has to be repeated in the other.
const CButtonElementCreator::SElement CButtonElementCreator::kElements[] = {
    {"IMAGE_PARAM_BUTTON",
     &CButtonElementCreator::BeginImageParamButton,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
    {"INVISIBLE_PARAM_BUTTON",
     &CButtonElementCreator::BeginInvisibleParamButton,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
    {"IMAGE_PARAM_TOGGLE_SWITCH",
     &CButtonElementCreator::BeginImageParamToggleSwitch,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH",
     &CButtonElementCreator::BeginInvisibleParamToggleSwitch,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
    {"IMAGE_PARAM_MENU_BUTTON",
     &CButtonElementCreator::BeginImageParamMenuButton,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
    {"INVISIBLE_PARAM_MENU_BUTTON",
     &CButtonElementCreator::BeginInvisibleParamMenuButton,
     &CButtonElementCreator::EndWidgetElement,
     {"param_id"}},
};

// Unlike the switches and menu buttons, this button draws with knob graphics, where the image of a
// state is a strip of several pictures. The strip layout is therefore set up first, then the
// images are loaded and the drawer is fitted.
bool CButtonElementCreator::BeginImageParamButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIImageParamButton* button = new CGUIImageParamButton(Factory().GetModel().GetMissingParam());
    Handler().GetConnections().ConnectParam(button->GetParamControl(), attributes);
    DataModel::GUIWidgets::CParamKnobGraphics& drawer = button->GetKnobGraphics();
    // Without images_count the strip is taken to hold two pictures.
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    // Only "horizontal" changes the direction; a missing or different value leaves the drawer's
    // own setting in place.
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    // This has to come before ExposeParamButtonLoop, which takes the default of the published
    // property from the button's current flag.
    button->SetLoop(IsParamButtonLooping(attributes));
    button->GetUserControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(button->GetParamControl(), attributes, nullptr);
    // LoadPushableImageSet cannot be used here because it expects a CPushableImageWidgetGraphics;
    // the same loader is called with the setters of the knob graphics instead.
    ControlElements::LoadStateImages(Handler().GetImageLoader(), attributes, {"image"},
                                     ControlElements::kPushableStateCount, drawer,
                                     &DataModel::GUIWidgets::CParamKnobGraphics::SetImage,
                                     &DataModel::GUIWidgets::CParamKnobGraphics::SetAlphaImage);
    drawer.FitSize();
    // The && stops early: if exposing the pushed state fails, the loop property is not published.
    // The widget is attached in either case, and the failure shows only in the return value.
    const bool propertiesResult =
        Handler().GetElementProperties().ExposePushedState(button->GetPushableState(), attributes) &&
        ExposeParamButtonLoop(Handler(), *button, attributes);
    const bool placed =
        Handler().GetWidgetAttach().AttachLightWidget(button, attributes, true, drawer.GetSize(), false, false, true);
    return controlResult && propertiesResult && placed;
}

// Follows the image button without its strip, images and reset modifier key, and takes its size
// from the attributes.
bool CButtonElementCreator::BeginInvisibleParamButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIInvisibleParamButton* button = new CGUIInvisibleParamButton(Factory().GetModel().GetMissingParam());
    Handler().GetConnections().ConnectParam(button->GetParamControl(), attributes);
    button->SetLoop(IsParamButtonLooping(attributes));
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(button->GetParamControl(), attributes, nullptr);
    // For example, a height of 20 without a width gives a size of 0 by 20 with an automatic width
    // and a fixed height; the flags travel to AttachLightWidget along with the size.
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    button->SetSize(box.m_Size);
    // As in the image button, a failed pushed state leaves the loop property unpublished, and
    // SetLoop has to run beforehand to give the right default.
    const bool propertiesResult =
        Handler().GetElementProperties().ExposePushedState(button->GetPushableState(), attributes) &&
        ExposeParamButtonLoop(Handler(), *button, attributes);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(button, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return controlResult && propertiesResult && placed;
}

// The control attributes are applied before the parameter is connected, the reverse of the two
// parameter buttons. The switch has no loop flag, so the pushed state is the only property
// published here.
bool CButtonElementCreator::BeginImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIImageParamToggleSwitch* toggle = new CGUIImageParamToggleSwitch(Factory().GetModel().GetMissingParam());
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(toggle->GetParamControl(), attributes, nullptr);
    Handler().GetConnections().ConnectParam(toggle->GetParamControl(), attributes);
    LoadPushableImageSet(Handler(), toggle->GetImageGraphics(), attributes);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(toggle->GetPushableState(), attributes);
    // The size is read from the drawer after LoadPushableImageSet has fitted it, and both
    // automatic flags are false, so the cell is fixed to that size.
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(
        toggle, attributes, true, toggle->GetImageGraphics().GetSize(), false, false, true);
    return controlResult && pushedResult && placed;
}

// Keeps the order of the image switch, with control attributes before the connection, but the box
// read from the attributes takes the place of the image loading.
bool CButtonElementCreator::BeginInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIInvisibleParamToggleSwitch* toggle = new CGUIInvisibleParamToggleSwitch(Factory().GetModel().GetMissingParam());
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(toggle->GetParamControl(), attributes, nullptr);
    Handler().GetConnections().ConnectParam(toggle->GetParamControl(), attributes);
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    // The widget gets the clamped size, in which an automatic dimension is 0; the flags passed to
    // AttachLightWidget tell it apart from a dimension fixed at 0.
    toggle->SetSize(box.m_Size);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(toggle->GetPushableState(), attributes);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(toggle, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    return controlResult && pushedResult && placed;
}

// A toggle switch's sequence with one step more, the value format of the drop-down's texts, whose
// failure also makes the method return false.
bool CButtonElementCreator::BeginImageParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIImageParamDropDownList* menuButton = new CGUIImageParamDropDownList(Factory().GetModel().GetMissingParam());
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(menuButton->GetParamControl(), attributes, nullptr);
    // The format is parsed straight into the value-to-text converter of the drop-down action's
    // text viewer, and this happens before the parameter is connected.
    const bool formatResult =
        Factory().ParseValueFormat(attributes, menuButton->GetDropDownAction().GetTextViewer().GetValueToText());
    Handler().GetConnections().ConnectParam(menuButton->GetParamControl(), attributes);
    LoadPushableImageSet(Handler(), menuButton->GetImageGraphics(), attributes);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(menuButton->GetPushableState(), attributes);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(
        menuButton, attributes, true, menuButton->GetImageGraphics().GetSize(), false, false, true);
    return controlResult && formatResult && pushedResult && placed;
}

// Differs from the image menu button only in its size, which comes from the width and height
// attributes instead of the images; the value format is parsed in the same way.
bool CButtonElementCreator::BeginInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    CGUIInvisibleParamDropDownList* menuButton =
        new CGUIInvisibleParamDropDownList(Factory().GetModel().GetMissingParam());
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(menuButton->GetParamControl(), attributes, nullptr);
    const bool formatResult =
        Factory().ParseValueFormat(attributes, menuButton->GetDropDownAction().GetTextViewer().GetValueToText());
    Handler().GetConnections().ConnectParam(menuButton->GetParamControl(), attributes);
    // With neither width nor height given, the size is 0 by 0 and both dimensions are automatic,
    // which leaves the extent to the layout cell.
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    menuButton->SetSize(box.m_Size);
    const bool pushedResult =
        Handler().GetElementProperties().ExposePushedState(menuButton->GetPushableState(), attributes);
    const bool placed = Handler().GetWidgetAttach().AttachLightWidget(menuButton, attributes, true, box.m_Size,
                                                                      box.m_AutoWidth, box.m_AutoHeight, true);
    // All four steps have run by now, so one false result reports the element as failed without
    // undoing the connection or the placement.
    return controlResult && formatResult && pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
