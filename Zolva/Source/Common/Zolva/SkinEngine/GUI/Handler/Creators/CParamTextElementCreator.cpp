/*
 * Builds the widgets for a parameter's value text: a read-only text, a native edit box and a
 * draggable text. The element table pairs each name with a begin method, the shared end method and
 * "param_id", the attribute that names the parameter. Each begin method opens the style scope,
 * constructs its widget on a placeholder parameter, connects the parameter the attributes name,
 * then sets text style and value format. The two light widgets are measured after that and handed
 * to the attach step, while the edit box goes through the handler's edit box routine and is
 * registered with the skin data.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CParamTextElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/GUI/Widgets/CTooltip.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"
#include "Zolva/Widgets/Tooltips/CGUISysParamTooltip.h"
#include "Zolva/Widgets/Tooltips/CGUISysStringTooltip.h"
#include <climits>
#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// A state text colour that the element gives: present and a colour ("#" and hexadecimal digits).
bool ReadGivenStateTextColor(const Containers::IConstNamedAttributes& attributes, const char* name,
                             Core::CRGBColor& color)
{
    // An absent attribute and a value without "#" both count as not given and leave color
    // untouched, so "red" returns false while "#FF8000" goes on to be parsed.
    const char* value = attributes.GetValue(name);
    if (!value || !std::strchr(value, '#'))
        return false;
    // The incoming color doubles as the default of the parse.
    color = Containers::GetColorAttribute(attributes, name, color);
    return true;
}

} // namespace

// The header fixes the size at three, so a new row needs that number raised too.
const CParamTextElementCreator::SElement CParamTextElementCreator::kElements[] = {
    {"PARAM_TEXT",
     &CParamTextElementCreator::BeginParamText,
     &CParamTextElementCreator::EndWidgetElement,
     {"param_id"}},
    {"PARAM_TEXT_EDIT_BOX",
     &CParamTextElementCreator::BeginParamTextEditBox,
     &CParamTextElementCreator::EndWidgetElement,
     {"param_id"}},
    {"PARAM_TEXT_CONTROL",
     &CParamTextElementCreator::BeginParamTextControl,
     &CParamTextElementCreator::EndWidgetElement,
     {"param_id"}},
};

bool CParamTextElementCreator::BeginParamText(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIParamTextWidget* widget = new DataModel::GUIWidgets::CGUIParamTextWidget(
        TModelPlaceholder<DataModel::Objects::IConstCaptureParam>::Get(Factory().GetModel()));
    Handler().GetConnections().ConnectConstParam(widget->GetTextViewer(), attributes);
    Handler().ApplyTextAttributes(widget->GetTextDrawer(), attributes);
    Factory().ParseValueFormat(attributes, widget->GetTextViewer().GetValueToText());
    // Measured only once text attributes and value format are set, since both shape the text that
    // has to fit.
    const Core::C2DSize size = Handler().FitTextElementSize(widget->GetTextDrawer(), attributes);
    // Without a width the cell takes the drawer's size, which follows the text.
    return Handler().GetWidgetAttach().AttachLightWidget(widget, attributes, false, size, false, false,
                                                         Containers::GetIntAttribute(attributes, "width", -1) != -1);
}

bool CParamTextElementCreator::BeginParamTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    // The scope comes first so that this element's own style is current when the later steps run.
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUISysParamTextEditBox* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(
        TModelPlaceholder<DataModel::Objects::ICaptureParam>::Get(Factory().GetModel()));
    DataModel::Controls::CParamTextControl& control = box->GetParamTextControl();
    Handler().GetConnections().ConnectParam(control, attributes);
    Factory().ParseValueFormat(attributes, control.GetValueToText());
    const bool result = Handler().ApplyEditBoxAttributes(*box, attributes);
    // Registration happens even when result is false. The cast selects the IParamTextControl base
    // of the control, and the address of that base is what the skin data receives.
    Handler().GetSkinData().AddControl(&static_cast<DataModel::Controls::IParamTextControl&>(control));
    return result;
}

bool CParamTextElementCreator::BeginParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIParamTextControl* widget = new DataModel::GUIWidgets::CGUIParamTextControl(
        TModelPlaceholder<DataModel::Objects::ICaptureParam>::Get(Factory().GetModel()), true);
    // The widget holds two links built from the same attributes: a writable one for the mouse
    // control and a read-only one for the displayed text. Both are needed, or dragging and display
    // would not concern the same parameter.
    Handler().GetConnections().ConnectParam(widget->GetParamControl(), attributes);
    Handler().GetConnections().ConnectConstParam(widget->GetTextViewer(), attributes);
    DataModel::GUIWidgets::CTextControlGraphics& drawer = widget->GetTextGraphics();
    Handler().ApplyTextAttributes(drawer.GetTextDrawer(), attributes);
    Factory().ParseValueFormat(attributes, widget->GetTextViewer().GetValueToText());
    widget->GetMouseControl().SetResetModifierKey(CSkinAttributeVocabulary::ParseResetModifierKey(attributes));
    const Core::C2DSize size = Handler().FitTextElementSize(drawer.GetTextDrawer(), attributes);

    // Each state colour not given falls back along disabled and hover to normal, focus to hover, pushed to focus.
    const Core::CRGBColor normal = Handler().GetCurrentTextColor();
    Core::CRGBColor disabled, hover, focus, pushed;
    // The flags decide whether a colour or a null pointer is passed on, null meaning not given.
    // With only "text_color_hover" set, disabled shows the normal colour, while focus and pushed
    // both end up with the hover colour.
    const bool disabledGiven = ReadGivenStateTextColor(attributes, "text_color_disabled", disabled);
    const bool hoverGiven = ReadGivenStateTextColor(attributes, "text_color_hover", hover);
    const bool focusGiven = ReadGivenStateTextColor(attributes, "text_color_focus", focus);
    const bool pushedGiven = ReadGivenStateTextColor(attributes, "text_color_pushed", pushed);
    drawer.SetStateTextColors(normal, disabledGiven ? &disabled : nullptr, hoverGiven ? &hover : nullptr,
                              focusGiven ? &focus : nullptr, pushedGiven ? &pushed : nullptr);

    // INT_MIN marks an absent attribute, so zero and negative values still reach the widget;
    // without the attribute the widget keeps its own range.
    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", INT_MIN);
    if (pixelRange != INT_MIN)
        widget->SetPixelRange(pixelRange);
    widget->SetHorizontal(Containers::IsAttributeValue(attributes, "orientation", "horizontal"));

    // The result is kept rather than returned at once, so the widget is still attached when a
    // control attribute fails; the failure is reported at the end.
    const bool controlResult =
        Handler().GetConnections().ApplyParamControlAttributes(widget->GetParamControl(), attributes, nullptr);
    const bool attachResult = Handler().GetWidgetAttach().AttachLightWidget(
        widget, attributes, true, size, false, false, Containers::GetIntAttribute(attributes, "width", -1) != -1);
    return attachResult && controlResult;
}

} // namespace AppEngine
} // namespace Zolva
