// The parameter buttons, toggle switches and menu buttons, and the pushed state that every pushable widget
// publishes.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"
#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/GUI/Handler/CElementPropertyPublisher.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"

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

// The pushed flag of a pushable widget's state.
typedef TElementProperty<CPushableWidgetState, bool> CPushedStateProperty;
// The loop flag of the two parameter buttons.
template <class Button>
using TButtonLoopProperty = TElementProperty<Button, bool>;

// id.loop of a parameter button: writable, default the button's flag now.
template <class Button>
bool ExposeParamButtonLoop(CSkinUIElementsHandler& handler, Button& button,
                           const Containers::IConstNamedAttributes& attributes)
{
    // Without an owner id there is no name to publish under. That counts as success, so an element
    // without an id does not fail.
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(handler.GetModelFactory().GetModel(),
                                        handler.GetModelFactory().GetRequiredIds(), id);
    return publisher.Publish("loop", [&](const char*) {
        // Both the getter and the setter are handed over, which makes the property writable.
        // Unlike the pushed property, it is given no change event.
        TButtonLoopProperty<Button>* property =
            new TButtonLoopProperty<Button>(&button, &Button::GetLoop, &Button::SetLoop, nullptr, nullptr);
        // The texts follow the values: 0 is "false" and 1 is "true". The default is read from the
        // button here, so SetLoop must already have run: with loop="false" the default becomes 0,
        // otherwise 1.
        SetElementPropertyDescriptor(property->GetDescriptor(), "Loop", 0, 1, NewElementEnumTexts("false;true"),
                                     button.GetLoop() ? 1 : 0, DataModel::Objects::ParamTypeBoolean);
        return property;
    });
}

// The state images of a toggle switch or a menu button, the drawer sized to the largest.
void LoadPushableImageSet(CSkinUIElementsHandler& handler, CPushableImageWidgetGraphics& drawer,
                          const Containers::IConstNamedAttributes& attributes)
{
    // The two setters are passed as member pointers, so the same loader serves this drawer and the
    // knob drawer of the parameter button.
    ControlElements::LoadStateImages(handler, attributes, {"image"}, ControlElements::kPushableStateCount, drawer,
                                     &CPushableImageWidgetGraphics::SetImage,
                                     &CPushableImageWidgetGraphics::SetAlphaImage);
    // Has to come after the images are loaded. Callers read GetSize() afterwards to place the
    // widget.
    drawer.FitSize();
}

// Only "false" turns looping off.
bool IsParamButtonLooping(const Containers::IConstNamedAttributes& attributes)
{
    // The test is for one word and not for a boolean: loop="0" still leaves looping on.
    return !Containers::IsAttributeValue(attributes, "loop", "false");
}

} // namespace

// Publishes id.pushed for a pushable widget and is shared by the action buttons, parameter
// buttons, toggle switches and menu buttons. Returns true when the element has no id, since there
// is nothing to publish then.
bool CSkinUIElementsHandler::ExposePushedState(CPushableWidgetState& state,
                                               const Containers::IConstNamedAttributes& attributes)
{
    const char* id = GetElementPropertyOwner(attributes);
    if (!id)
        return true;
    CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id);
    return publisher.Publish("pushed", [&](const char*) {
        // The property keeps pointers to the state and its changed event, so the state has to live
        // as long as the property is in use. The event lets the property follow pushes that come
        // from the widget itself.
        CPushedStateProperty* property =
            new CPushedStateProperty(&state, &CPushableWidgetState::IsPushed, &CPushableWidgetState::SetPushed,
                                     nullptr, nullptr, &state.GetPushedChangedEvent());
        // Value 0 reads "up" and 1 reads "down"; the default is the state at the moment of
        // publishing.
        SetElementPropertyDescriptor(property->GetDescriptor(), "Pushed", 0, 1, NewElementEnumTexts("up;down"),
                                     state.IsPushed() ? 1 : 0, DataModel::Objects::ParamTypeBoolean);
        // Read-only for the skin: only the widget's input pushes it.
        return static_cast<ISkinModel::ConnectedConstParam*>(property);
    });
}

// Builds a parameter button drawn from image strips. The strip layout is set before the images are
// loaded, and the loop flag before the properties are published, because id.loop takes its default
// from the button.
bool CSkinUIElementsHandler::BeginImageParamButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIImageParamButton* button = new CGUIImageParamButton(m_ModelFactory.GetModel().GetMissingParam());
    ConnectParam(button->GetParamControl(), attributes);
    DataModel::GUIWidgets::CParamKnobGraphics& drawer = button->GetKnobGraphics();
    // Two images are assumed when the attribute is absent.
    drawer.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    // Any other value, or none, leaves the drawer's own orientation setting untouched.
    if (Containers::IsAttributeValue(attributes, "image_orientation", "horizontal"))
        drawer.SetVerticalStrip(false);
    button->SetLoop(IsParamButtonLooping(attributes));
    button->GetUserControl().SetResetModifierKey(ParseResetModifierKey(attributes));
    const bool controlResult = ApplyParamControlAttributes(button->GetParamControl(), attributes, nullptr);
    ControlElements::LoadStateImages(*this, attributes, {"image"}, ControlElements::kPushableStateCount, drawer,
                                     &DataModel::GUIWidgets::CParamKnobGraphics::SetImage,
                                     &DataModel::GUIWidgets::CParamKnobGraphics::SetAlphaImage);
    drawer.FitSize();
    // The && stops at the first failure: id.loop is published only if publishing id.pushed
    // succeeded or was not needed.
    const bool propertiesResult =
        ExposePushedState(button->GetPushableState(), attributes) && ExposeParamButtonLoop(*this, *button, attributes);
    const bool placed = AttachLightWidget(button, attributes, true, drawer.GetSize(), false, false, true);
    // The results are joined only here, so a bad control attribute or a failed property still lets
    // the widget be placed, while the caller learns of the failure.
    return controlResult && propertiesResult && placed;
}

// The counterpart of the image parameter button without a drawer: no strip settings or images are
// read, and the element's box gives the size.
bool CSkinUIElementsHandler::BeginInvisibleParamButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIInvisibleParamButton* button = new CGUIInvisibleParamButton(m_ModelFactory.GetModel().GetMissingParam());
    ConnectParam(button->GetParamControl(), attributes);
    // Must precede ExposeParamButtonLoop below, which reads the flag back as the default of
    // id.loop.
    button->SetLoop(IsParamButtonLooping(attributes));
    const bool controlResult = ApplyParamControlAttributes(button->GetParamControl(), attributes, nullptr);
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    button->SetSize(box.m_Size);
    const bool propertiesResult =
        ExposePushedState(button->GetPushableState(), attributes) && ExposeParamButtonLoop(*this, *button, attributes);
    // The widget was already given box.m_Size; the same size is passed on with the auto flags, so
    // the placement knows which dimensions were left automatic.
    const bool placed =
        AttachLightWidget(button, attributes, true, box.m_Size, box.m_AutoWidth, box.m_AutoHeight, true);
    return controlResult && propertiesResult && placed;
}

// Builds a toggle switch drawn from state images. It publishes id.pushed but no id.loop, as
// looping belongs to the parameter buttons.
bool CSkinUIElementsHandler::BeginImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIImageParamToggleSwitch* toggle = new CGUIImageParamToggleSwitch(m_ModelFactory.GetModel().GetMissingParam());
    const bool controlResult = ApplyParamControlAttributes(toggle->GetParamControl(), attributes, nullptr);
    ConnectParam(toggle->GetParamControl(), attributes);
    // Loads and fits in one step, so GetSize() below already reflects the loaded images.
    LoadPushableImageSet(*this, toggle->GetImageGraphics(), attributes);
    const bool pushedResult = ExposePushedState(toggle->GetPushableState(), attributes);
    const bool placed =
        AttachLightWidget(toggle, attributes, true, toggle->GetImageGraphics().GetSize(), false, false, true);
    // Each step has run by now; one false among them makes the whole result false without undoing
    // the others.
    return controlResult && pushedResult && placed;
}

// The toggle switch without images: parameter handling and the pushed state are as in the image
// version, and only the source of the size differs.
bool CSkinUIElementsHandler::BeginInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIInvisibleParamToggleSwitch* toggle =
        new CGUIInvisibleParamToggleSwitch(m_ModelFactory.GetModel().GetMissingParam());
    const bool controlResult = ApplyParamControlAttributes(toggle->GetParamControl(), attributes, nullptr);
    ConnectParam(toggle->GetParamControl(), attributes);
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    toggle->SetSize(box.m_Size);
    const bool pushedResult = ExposePushedState(toggle->GetPushableState(), attributes);
    const bool placed =
        AttachLightWidget(toggle, attributes, true, box.m_Size, box.m_AutoWidth, box.m_AutoHeight, true);
    return controlResult && pushedResult && placed;
}

// Builds a button whose menu works on a parameter. Besides the steps of the toggle switch, it
// reads a value format for the texts of that menu.
bool CSkinUIElementsHandler::BeginImageParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIImageParamDropDownList* menuButton =
        new CGUIImageParamDropDownList(m_ModelFactory.GetModel().GetMissingParam());
    const bool controlResult = ApplyParamControlAttributes(menuButton->GetParamControl(), attributes, nullptr);
    // The format is parsed straight into the value-to-text converter of the menu's text viewer, so
    // the button's own images are unaffected. A failure is kept for the return value and does not
    // stop the build.
    const bool formatResult =
        m_ModelFactory.ParseValueFormat(attributes, menuButton->GetDropDownAction().GetTextViewer().GetValueToText());
    ConnectParam(menuButton->GetParamControl(), attributes);
    LoadPushableImageSet(*this, menuButton->GetImageGraphics(), attributes);
    const bool pushedResult = ExposePushedState(menuButton->GetPushableState(), attributes);
    const bool placed =
        AttachLightWidget(menuButton, attributes, true, menuButton->GetImageGraphics().GetSize(), false, false, true);
    return controlResult && formatResult && pushedResult && placed;
}

// The menu button without images. It takes the same value format as the image version, since the
// menu has texts even when the button itself draws nothing.
bool CSkinUIElementsHandler::BeginInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    CGUIInvisibleParamDropDownList* menuButton =
        new CGUIInvisibleParamDropDownList(m_ModelFactory.GetModel().GetMissingParam());
    const bool controlResult = ApplyParamControlAttributes(menuButton->GetParamControl(), attributes, nullptr);
    const bool formatResult =
        m_ModelFactory.ParseValueFormat(attributes, menuButton->GetDropDownAction().GetTextViewer().GetValueToText());
    ConnectParam(menuButton->GetParamControl(), attributes);
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    // Sets the widget's own size from the box; the placement below receives the same size
    // separately, so the two must stay in step.
    menuButton->SetSize(box.m_Size);
    const bool pushedResult = ExposePushedState(menuButton->GetPushableState(), attributes);
    const bool placed =
        AttachLightWidget(menuButton, attributes, true, box.m_Size, box.m_AutoWidth, box.m_AutoHeight, true);
    return controlResult && formatResult && pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
