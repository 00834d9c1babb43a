// The attributes of tooltips and edit boxes.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"

namespace Zolva {
namespace AppEngine {

// Applies element attributes to tooltips and edit boxes, falling back to the widget's own colours
// where an attribute is missing. A tooltip is configured only, and its font starts from the
// default font instead of the current style scope. An edit box takes font and text colour from the
// scope, so OpenStyleScope must have run before, and it is then also attached to the layout and
// widget tree.
void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    tooltip.SetBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(Containers::GetColorAttribute(attributes, "text_color", tooltip.GetTextColor()));
    // A missing time is handed to the tooltip as -1.
    tooltip.SetDelay(Containers::GetIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(Containers::GetIntAttribute(attributes, "show_time_ms", -1));
    // The attribute can turn this on but not off; any other value leaves the tooltip's setting.
    if (Containers::IsAttributeValue(attributes, "show_on_click", "true"))
        tooltip.SetShowOnClick(true);
    Graphics::CSharedFont font(m_pResourcesManager->GetFontManager(), GetDefaultFont());
    m_AttributeVocabulary.ApplyFontAttributes(font, attributes);
    tooltip.SetFont(font);
}

bool CSkinUIElementsHandler::ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    box.SetTextColor(GetCurrentTextColor());
    box.SetBackgroundColor(Containers::GetColorAttribute(attributes, "background_color", box.GetBackgroundColor()));
    // The colour while editing is resolved in steps: "background_edit_color", else
    // "background_color", else the box's own. A box with only "background_color" thus keeps one
    // colour in both states.
    Core::CRGBColor editing =
        Containers::GetColorAttribute(attributes, "background_color", box.GetEditBackgroundColor());
    editing = Containers::GetColorAttribute(attributes, "background_edit_color", editing);
    box.SetEditBackgroundColor(editing);
    box.SetBordered(!Containers::IsAttributeValue(attributes, "show_edges", "false"));
    box.SetFont(GetCurrentFont());
    box.SetNotifyOnTextChange(Containers::IsAttributeValue(attributes, "change_on_type", "true"));
    // Runs before the attachment because AttachSystemWidget does not apply widget attributes
    // itself.
    const bool attributesResult = m_pWidgetAttach->ApplySystemWidgetAttributes(box, attributes);
    const Core::C2DSize size(Containers::GetIntAttribute(attributes, "width", 100),
                             Containers::GetIntAttribute(attributes, "height", 20));
    // With both auto flags off and the size in use, the cell gets a fixed size, 100 x 20 by
    // default. The box is attached even if an attribute was refused, so its widget pair is pushed
    // in either case.
    const bool attachResult = m_pWidgetAttach->AttachSystemWidget(&box, attributes, size, false, false, true);
    return attributesResult && attachResult;
}

} // namespace AppEngine
} // namespace Zolva
