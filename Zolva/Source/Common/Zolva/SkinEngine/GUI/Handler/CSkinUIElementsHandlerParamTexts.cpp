// The parameter text and tooltip elements: PARAM_TEXT, PARAM_TEXT_EDIT_BOX, PARAM_TEXT_CONTROL, PARAM_TOOLTIP and
// TOOLTIP.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"
#include "Zolva/Widgets/Tooltips/CGUISysParamTooltip.h"
#include "Zolva/Widgets/Tooltips/CGUISysStringTooltip.h"
#include "Zolva/GUI/Widgets/CTooltip.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <climits>
#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// A state text colour that the element gives: present and a colour ("#" and hexadecimal digits).
bool ReadGivenStateTextColor(const Containers::IConstNamedAttributes& attributes, const char* name,
                             Core::CRGBColor& color)
{
    const char* value = attributes.GetValue(name);
    // Without a "#" anywhere in the value the colour counts as not given and the output is left
    // untouched, so the caller must rely on the result and not on the colour.
    if (!value || !std::strchr(value, '#'))
        return false;
    color = Containers::GetColorAttribute(attributes, name, color);
    return true;
}

bool IsBalloonTooltip(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "tip_style", "balloon");
}

} // namespace

// Creates a read-only text that shows a parameter's value. It is built on the model's placeholder,
// after which ConnectConstParam deals with the parameter the element asks for.
bool CSkinUIElementsHandler::BeginParamText(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIParamTextWidget* widget = new DataModel::GUIWidgets::CGUIParamTextWidget(
        TModelPlaceholder<DataModel::Objects::IConstCaptureParam>::Get(m_ModelFactory.GetModel()));
    ConnectConstParam(widget->GetTextViewer(), attributes);
    ApplyTextAttributes(widget->GetTextDrawer(), attributes);
    m_ModelFactory.ParseValueFormat(attributes, widget->GetTextViewer().GetValueToText());
    // Taken after the text attributes and the value format are applied, since both affect the text
    // that the size is fitted to.
    const Core::C2DSize size = FitTextElementSize(widget->GetTextDrawer(), attributes);
    // Without a width the cell takes the drawer's size, which follows the text.
    return AttachLightWidget(widget, attributes, false, size, false, false,
                             Containers::GetIntAttribute(attributes, "width", -1) != -1);
}

// Creates a system edit box for a parameter's value. The attributes are applied by
// ApplyEditBoxAttributes, whose result becomes the result of the element.
bool CSkinUIElementsHandler::BeginParamTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUISysParamTextEditBox* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(
        TModelPlaceholder<DataModel::Objects::ICaptureParam>::Get(m_ModelFactory.GetModel()));
    DataModel::Controls::CParamTextControl& control = box->GetParamTextControl();
    ConnectParam(control, attributes);
    m_ModelFactory.ParseValueFormat(attributes, control.GetValueToText());
    const bool result = ApplyEditBoxAttributes(*box, attributes);
    // Registered even when the attributes failed, so the skin data knows of every edit box created
    // here. The cast selects the interface under which the control is added.
    m_pSkinData->AddControl(&static_cast<DataModel::Controls::IParamTextControl&>(control));
    return result;
}

// Creates a parameter text that can also be changed with the mouse. The same attributes are used
// for two connections: the control, which changes the parameter, and the text viewer, which shows
// it.
bool CSkinUIElementsHandler::BeginParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIParamTextControl* widget = new DataModel::GUIWidgets::CGUIParamTextControl(
        TModelPlaceholder<DataModel::Objects::ICaptureParam>::Get(m_ModelFactory.GetModel()), true);
    ConnectParam(widget->GetParamControl(), attributes);
    ConnectConstParam(widget->GetTextViewer(), attributes);
    DataModel::GUIWidgets::CTextControlGraphics& drawer = widget->GetTextGraphics();
    ApplyTextAttributes(drawer.GetTextDrawer(), attributes);
    m_ModelFactory.ParseValueFormat(attributes, widget->GetTextViewer().GetValueToText());
    widget->GetMouseControl().SetResetModifierKey(ParseResetModifierKey(attributes));
    const Core::C2DSize size = FitTextElementSize(drawer.GetTextDrawer(), attributes);

    // Each state colour not given falls back along disabled and hover to normal, focus to hover, pushed to focus.
    const Core::CRGBColor normal = GetCurrentTextColor();
    Core::CRGBColor disabled, hover, focus, pushed;
    const bool disabledGiven = ReadGivenStateTextColor(attributes, "text_color_disabled", disabled);
    const bool hoverGiven = ReadGivenStateTextColor(attributes, "text_color_hover", hover);
    const bool focusGiven = ReadGivenStateTextColor(attributes, "text_color_focus", focus);
    const bool pushedGiven = ReadGivenStateTextColor(attributes, "text_color_pushed", pushed);
    // A null pointer, not a special colour, marks a state as not given. If only
    // text_color_hover="#FF0000" is set, hover is red, focus takes it from hover and pushed from
    // focus, while disabled keeps the normal colour.
    drawer.SetStateTextColors(normal, disabledGiven ? &disabled : nullptr, hoverGiven ? &hover : nullptr,
                              focusGiven ? &focus : nullptr, pushedGiven ? &pushed : nullptr);

    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", INT_MIN);
    // INT_MIN marks an absent attribute here, so pixel_range="-1" is passed on to the widget,
    // whereas BeginImageParamKnob treats -1 as absent.
    if (pixelRange != INT_MIN)
        widget->SetPixelRange(pixelRange);
    widget->SetHorizontal(Containers::IsAttributeValue(attributes, "orientation", "horizontal"));

    const bool controlResult = ApplyParamControlAttributes(widget->GetParamControl(), attributes, nullptr);
    // Attached even if the control attributes failed. As in BeginParamText, the last argument is
    // true only when a width is given, and otherwise the cell follows the text.
    const bool attachResult = AttachLightWidget(widget, attributes, true, size, false, false,
                                                Containers::GetIntAttribute(attributes, "width", -1) != -1);
    return attachResult && controlResult;
}

// Creates a tooltip that shows a parameter's value. It is added to the skin data as a system
// widget and queued for opening, with no style scope opened and no layout cell attached.
bool CSkinUIElementsHandler::BeginParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
    DataModel::GUIWidgets::CGUISysParamTooltip* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(
        TModelPlaceholder<DataModel::Objects::IConstCaptureParam>::Get(m_ModelFactory.GetModel()),
        IsBalloonTooltip(attributes));
    ConnectConstParam(tooltip->GetTextViewer(), attributes);
    m_pSkinData->AddSystemWidget(tooltip);
    ApplyTooltipAttributes(*tooltip, attributes);
    m_ModelFactory.ParseValueFormat(attributes, tooltip->GetTextViewer().GetValueToText());
    QueueOpenWindow(tooltip);
    return true;
}

// Creates one of two kinds of tooltip: one that follows a string object when string_id is present,
// or one with the fixed text of the "text" attribute. Both then go through the same steps by way
// of their common base class.
bool CSkinUIElementsHandler::BeginTooltip(const Containers::IConstNamedAttributes& attributes)
{
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    // If both attributes are present, string_id wins and "text" is not read here.
    if (attributes.GetValue("string_id"))
    {
        // Also for an empty id: its connection then reports the missing string.
        DataModel::GUIWidgets::CGUISysStringTooltip* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(
            TModelPlaceholder<DataModel::Objects::IConstCaptureString>::Get(m_ModelFactory.GetModel()), false);
        ConnectConstString(stringTooltip->GetStringViewer(), attributes);
        tooltip = stringTooltip;
    }
    else
    {
        GUI::Widgets::CTooltip* textTooltip = new GUI::Widgets::CTooltip(IsBalloonTooltip(attributes));
        const char* text = attributes.GetValue("text");
        // A missing "text" gives an empty tooltip instead of passing null on.
        textTooltip->SetText(text ? text : "");
        tooltip = textTooltip;
    }
    m_pSkinData->AddSystemWidget(tooltip);
    ApplyTooltipAttributes(*tooltip, attributes);
    QueueOpenWindow(tooltip);
    return true;
}

// Nothing to undo: BeginParamTooltip opens no scope, so popping here, as EndWidgetElement does,
// would take away one that belongs to an enclosing element.
bool CSkinUIElementsHandler::EndParamTooltip()
{
    return true;
}

// Leaves the scopes alone for the same reason as EndParamTooltip.
bool CSkinUIElementsHandler::EndTooltip()
{
    return true;
}

} // namespace AppEngine
} // namespace Zolva
