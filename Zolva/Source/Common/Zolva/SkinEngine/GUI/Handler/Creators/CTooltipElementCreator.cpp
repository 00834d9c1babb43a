/*
 * Builds the tooltips that a skin attaches to its widgets, showing a parameter's value, a model
 * string or a fixed text. Each begin method creates the tooltip, queues its model connection where
 * it has one, registers it with the skin data, applies the shared tooltip attributes and queues
 * its window for opening. Nothing is pushed on the handler's stacks, so the end methods have
 * nothing to undo.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTooltipElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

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

// An absent tip_style, or one other than "balloon", gives the plain style.
bool IsBalloonTooltip(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "tip_style", "balloon");
}

} // namespace

const CTooltipElementCreator::SElement CTooltipElementCreator::kElements[] = {
    {"PARAM_TOOLTIP",
     &CTooltipElementCreator::BeginParamTooltip,
     &CTooltipElementCreator::EndParamTooltip,
     {"param_id"}},
    {"TOOLTIP", &CTooltipElementCreator::BeginTooltip, &CTooltipElementCreator::EndTooltip, {"string_id"}},
};

bool CTooltipElementCreator::BeginParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
    DataModel::GUIWidgets::CGUISysParamTooltip* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(
        TModelPlaceholder<DataModel::Objects::IConstCaptureParam>::Get(Factory().GetModel()),
        IsBalloonTooltip(attributes));
    Handler().GetConnections().ConnectConstParam(tooltip->GetTextViewer(), attributes);
    Handler().GetSkinData().AddSystemWidget(tooltip);
    Handler().ApplyTooltipAttributes(*tooltip, attributes);
    // The format goes to the value-to-text converter inside the tooltip's own viewer, so it
    // affects this tooltip's text only.
    Factory().ParseValueFormat(attributes, tooltip->GetTextViewer().GetValueToText());
    // The window is queued rather than opened here, after the attributes and the value format have
    // been applied.
    Handler().GetWidgetAttach().QueueOpenWindow(tooltip);
    return true;
}

bool CTooltipElementCreator::BeginTooltip(const Containers::IConstNamedAttributes& attributes)
{
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    // Presence alone decides, unlike TEXT, where an empty string_id falls back to the fixed text.
    if (attributes.GetValue("string_id"))
    {
        // Also for an empty id: its connection then reports the missing string.
        DataModel::GUIWidgets::CGUISysStringTooltip* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(
            TModelPlaceholder<DataModel::Objects::IConstCaptureString>::Get(Factory().GetModel()), false);
        Handler().GetConnections().ConnectConstString(stringTooltip->GetStringViewer(), attributes);
        tooltip = stringTooltip;
    }
    else
    {
        GUI::Widgets::CTooltip* textTooltip = new GUI::Widgets::CTooltip(IsBalloonTooltip(attributes));
        const char* text = attributes.GetValue("text");
        // A missing "text" gives an empty string, so SetText never receives null.
        textTooltip->SetText(text ? text : "");
        tooltip = textTooltip;
    }
    // From here both kinds are handled through their common base, in the same order as the
    // parameter tooltip.
    Handler().GetSkinData().AddSystemWidget(tooltip);
    Handler().ApplyTooltipAttributes(*tooltip, attributes);
    Handler().GetWidgetAttach().QueueOpenWindow(tooltip);
    return true;
}

// Begin opened no style scope and no widget pair, so popping anything here would unbalance the
// enclosing element.
bool CTooltipElementCreator::EndParamTooltip()
{
    return true;
}

bool CTooltipElementCreator::EndTooltip()
{
    return true;
}

} // namespace AppEngine
} // namespace Zolva
