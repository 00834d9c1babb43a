// The common step of the widget elements: widget attributes, the widget's layout cell, its place in the widget
// tree and its queued opening.

#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/SkinEngine/GUI/Handler/TOpenWidgetCommand.h"
#include "Zolva/SkinEngine/GUI/Handler/TOpenWindowCommand.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// Present and not exactly "false".
bool IsWidgetFlagOn(const char* value)
{
    // The comparison is case-sensitive, so "False" and an empty string both count as on. The value
    // must not be null; callers test for presence first.
    return std::strcmp(value, "false") != 0;
}

// The widget cell of either kind: type, margins and spacing, auto and fixed size (or following the widget's), group
// attributes, attachment, id.visible.
template <class Cell, class Widget>
Cell* MakeWidgetLayoutCell(CSkinUIElementsHandler& handler, Widget& widget,
                           const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size,
                           bool autoWidth, bool autoHeight, bool useSize)
{
    // Vertical is the fallback for a missing or unknown "layout_type". It arranges the cells
    // placed inside this one, not this cell within its parent.
    Layout::ELayoutType type = Layout::LayoutVertical;
    if (Containers::IsAttributeValue(attributes, "layout_type", "row"))
        type = Layout::LayoutHorizontal;
    else if (Containers::IsAttributeValue(attributes, "layout_type", "layer_stack"))
        type = Layout::LayoutStack;
    // "margin" is the default for both axes: "margin" 5 with "h_margin" 8 gives 8 horizontally and
    // 5 vertically.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    const int hMargin = Containers::GetIntAttribute(attributes, "h_margin", margin);
    const int vMargin = Containers::GetIntAttribute(attributes, "v_margin", margin);
    const int spacing = Containers::GetIntAttribute(attributes, "spacing", 0);
    Cell* cell = new Cell(widget, hMargin, vMargin, spacing, type);
    cell->SetAutoWidth(autoWidth);
    cell->SetAutoHeight(autoHeight);
    // A cell given no size follows the widget, which may size itself later (a value text fitted to its value).
    if (!(autoWidth && autoHeight))
    {
        if (useSize)
            cell->SetFixedSize(size);
        else
            cell->SetFollowWidgetSize(true);
    }
    // Both results are taken before they are combined. A short-circuit here would skip the
    // attachment after a refused group attribute, and the cell would have no owner and not be on
    // the open-cell stack.
    const bool groupResult = handler.GetWidgetAttach().ApplyGroupAttributes(*cell, attributes);
    const bool attachResult = handler.GetWidgetAttach().AttachToCurrentGroup(cell, attributes);
    bool result = groupResult && attachResult;
    if (result)
        result = handler.GetElementProperties().ExposeWidgetCellVisibility(*cell, attributes);
    // Null reports a failure and does not mean the cell is gone: it stays attached, so it must not
    // be deleted here.
    return result ? cell : nullptr;
}

} // namespace

// The reference may point into the pair stack, so it must not be held across a push or pop.
const CSkinUIElementsHandler::SWidgetPair& CSkinWidgetAttach::GetParentWidgets() const
{
    return m_pHandler->GetWidgetPairStack().empty() ? m_pHandler->GetBaseState().m_ParentWidgets
                                                    : m_pHandler->GetWidgetPairStack().back();
}

GUI::IWidget* CSkinWidgetAttach::GetHostOfLightParent() const
{
    if (!GetParentWidgets().m_pLightWidget)
        return nullptr;
    // Light children push pairs with a null system widget, so the search passes over them until it
    // reaches the adapter that contains them. For an adapter holding two nested light widgets, it
    // skips both and returns the adapter.
    for (auto pair = m_pHandler->GetWidgetPairStack().rbegin(); pair != m_pHandler->GetWidgetPairStack().rend(); ++pair)
        if (pair->m_pWidget)
            return pair->m_pWidget;
    return m_pHandler->GetBaseState().m_ParentWidgets.m_pWidget;
}

// Must run before the widget's own pair is pushed, since the parent is read from the top of the
// stack; afterwards the widget would be queued under itself.
void CSkinWidgetAttach::QueueOpenWidget(GUI::IChildCreate* widget)
{
    const SWidgetPair& parent = GetParentWidgets();
    // Views are created in queue order, which is document order; the items of a collection are queued after the
    // rest of the skin, so each view is also placed directly above its previous sibling's.
    GUI::IWidget* sibling = m_pHandler->GetPreviousSibling().m_pWidget;
    // The light widget is tested first because an adapter's pair has both: children then open
    // under its root light widget. With neither, nothing is queued.
    if (parent.m_pLightWidget)
        m_pHandler->GetWidgetOpenList().AddOpenedWidget(
            widget, new TOpenWidgetCommand<GUI::ILightWidget>(widget, parent.m_pLightWidget, sibling));
    else if (parent.m_pWidget)
        m_pHandler->GetWidgetOpenList().AddOpenedWidget(
            widget, new TOpenWidgetCommand<GUI::IWidget>(widget, parent.m_pWidget, sibling));
}

// Chooses the parent like QueueOpenWidget but passes no sibling, so a window gets no place in the
// order of the views.
void CSkinWidgetAttach::QueueOpenWindow(GUI::IChildCreate* window)
{
    const SWidgetPair& parent = GetParentWidgets();
    if (parent.m_pLightWidget)
        m_pHandler->GetWidgetOpenList().AddOpenedWidget(
            window, new TOpenWindowCommand<GUI::ILightWidget>(window, parent.m_pLightWidget));
    else if (parent.m_pWidget)
        m_pHandler->GetWidgetOpenList().AddOpenedWidget(window,
                                                        new TOpenWindowCommand<GUI::IWidget>(window, parent.m_pWidget));
}

void CSkinWidgetAttach::ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    // A null cursor means there is nothing to set and the widget keeps its own. The parsed cursor
    // is owned here and freed when the method returns.
    std::unique_ptr<GUI::CCursor> cursor(m_pHandler->GetAttributeVocabulary().ParseCursorAttribute(attributes));
    if (cursor)
        widget.SetCursor(cursor.get());
    // An absent attribute makes no call, so the widget's default stays. The same holds for
    // "auto_focus".
    if (const char* visible = attributes.GetValue("visible"))
        widget.SetVisible(IsWidgetFlagOn(visible));
    if (const char* autoFocus = attributes.GetValue("auto_focus"))
        widget.SetAutoFocus(IsWidgetFlagOn(autoFocus));
}

bool CSkinWidgetAttach::ApplyWidgetEnableAndOpacity(GUI::IWidgetBase& widget,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    const bool result = m_pHandler->GetModelFactory().ParseEnabledAttribute(attributes, widget);
    const char* opacity = attributes.GetValue("opacity");
    if (opacity && *opacity)
    {
        // With a percent sign the number read is scaled by 0.01, so 50 becomes 0.5; without it the
        // number is taken as a fraction. The clamp below turns 1.5 into 1 and -0.2 into 0.
        const float value = std::strchr(opacity, '%')
                                ? Containers::GetFloatAttribute(attributes, "opacity", 100.0f) * 0.01f
                                : Containers::GetFloatAttribute(attributes, "opacity", 1.0f);
        widget.SetOpacity(std::min(1.0f, std::max(0.0f, value)));
    }
    // A failed "enabled" step is reported only after the opacity has been set.
    return result;
}

bool CSkinWidgetAttach::ApplySystemWidgetAttributes(GUI::IWidget& widget,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    ApplyWidgetBaseAttributes(widget, attributes);
    if (Containers::IsAttributeValue(attributes, "offscreen_type", "card"))
        widget.SetOffscreenMode(1);
    else if (Containers::IsAttributeValue(attributes, "offscreen_type", "none"))
        widget.SetOffscreenMode(0);
    else
        widget.SetOffscreenMode(2);
    // Runs after "offscreen_type" and overrides it: "card" with "buffered" set to "false" ends at
    // 0. The value "true" does not select a mode, it merely leaves the one chosen above.
    for (const char* name : {"anti_flicker", "buffered"})
        if (attributes.GetValue(name) && !Containers::IsAttributeValue(attributes, name, "true"))
            widget.SetOffscreenMode(0);
    if (m_pHandler->GetSkinData().GetRefreshPriority() >= 2)
        widget.SetDisplayOnInvalidate(true);
    // A refusal ends the method here, so the common properties are not exposed for this widget.
    if (!ApplyWidgetEnableAndOpacity(widget, attributes))
        return false;
    return m_pHandler->GetElementProperties().ExposeWidgetProperties(widget, attributes);
}

bool CSkinWidgetAttach::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                   const Containers::IConstNamedAttributes& attributes)
{
    ApplyWidgetBaseAttributes(widget, attributes);
    if (!ApplyWidgetEnableAndOpacity(widget, attributes))
        return false;
    // The presence of "buffered" decides which name is read, not its value: "buffered" "false"
    // hides an "anti_flicker" of "true", and buffering is not turned on.
    const char* buffering = attributes.GetValue("buffered") ? "buffered" : "anti_flicker";
    if (Containers::IsAttributeValue(attributes, buffering, "true"))
        widget.SetBuffered(true);
    return m_pHandler->GetElementProperties().ExposeWidgetProperties(widget, attributes);
}

GUI::CWidgetLayoutCell* CSkinWidgetAttach::CreateWidgetLayoutCell(GUI::CWidget& widget,
                                                                  const Containers::IConstNamedAttributes& attributes,
                                                                  const Core::C2DSize& size, bool autoWidth,
                                                                  bool autoHeight, bool useSize)
{
    return MakeWidgetLayoutCell<GUI::CWidgetLayoutCell>(*m_pHandler, widget, attributes, size, autoWidth, autoHeight,
                                                        useSize);
}

GUI::CLightWidgetLayoutCell*
CSkinWidgetAttach::CreateLightWidgetLayoutCell(GUI::ILightWidget& widget,
                                               const Containers::IConstNamedAttributes& attributes,
                                               const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool useSize)
{
    return MakeWidgetLayoutCell<GUI::CLightWidgetLayoutCell>(*m_pHandler, widget, attributes, size, autoWidth,
                                                             autoHeight, useSize);
}

bool CSkinWidgetAttach::AttachLightWidget(GUI::ILightWidget* widget,
                                          const Containers::IConstNamedAttributes& attributes, bool mouseSensitive,
                                          const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool useSize)
{
    // Taken as a plain pointer before any push, so it still names the parent when the child is
    // added below.
    GUI::ILightWidget* parent = GetParentWidgets().m_pLightWidget;
    bool result = false;
    if (!parent || !m_pHandler->GetBaseState().m_WindowlessMode ||
        Containers::IsAttributeValue(attributes, "system_widget", "true"))
    {
        // The host is looked up before the adapter's pair is pushed; afterwards the search would
        // find the adapter itself.
        GUI::IWidget* host = GetHostOfLightParent();
        GUI::CLightWidgetAdapter* adapter = new GUI::CLightWidgetAdapter(widget, true);
        m_pHandler->GetSkinData().AddSystemWidget(adapter);
        const bool attributesResult = ApplySystemWidgetAttributes(*adapter, attributes);
        GUI::CWidgetLayoutCell* cell =
            CreateWidgetLayoutCell(*adapter, attributes, size, autoWidth, autoHeight, useSize);
        // A null cell skips this step only. The adapter is still queued and pushed, and the
        // failure shows in the result.
        if (cell)
            cell->SetParentWidget(host);
        QueueOpenWidget(adapter);
        // The pair carries the adapter and its root widget, so light elements nested in this one
        // can become windowless children of the root.
        m_pHandler->PushWidgetPair(SWidgetPair(adapter, adapter->GetRootWidget()));
        result = attributesResult && cell;
    }
    else
    {
        const bool attributesResult = ApplyLightWidgetAttributes(*widget, attributes);
        GUI::CLightWidgetLayoutCell* cell =
            CreateLightWidgetLayoutCell(*widget, attributes, size, autoWidth, autoHeight, useSize);
        // Added even when an attribute or the cell failed, because the parent takes ownership of
        // the widget here.
        parent->AddChild(widget, true);
        // Added on top: the item of a collection, built after the rest of the skin, goes back to its place in
        // document order, directly above its previous sibling, or at the bottom when the collection comes first.
        GUI::ILightWidget* sibling = m_pHandler->GetPreviousSibling().m_pLightWidget;
        // PlaceAbove is called through CLightWidget, so another kind of light widget stays on top
        // where AddChild put it. So does a CLightWidget with no previous sibling, unless this is a
        // nested skin's outermost element.
        auto* light = dynamic_cast<GUI::CLightWidget*>(widget);
        if (light && (sibling || (m_pHandler->GetParentSkinData() && m_pHandler->GetWidgetPairStack().empty())))
            light->PlaceAbove(sibling);
        m_pHandler->GetSkinData().AddLightWidget(widget);
        // The null system widget marks a windowless element. GetHostOfLightParent relies on it to
        // look further down the stack.
        m_pHandler->PushWidgetPair(SWidgetPair(nullptr, widget));
        result = attributesResult && cell;
    }
    // Set on the element's widget in both branches, not on the adapter. The caller's flag selects
    // the default: true needs an explicit "false" to turn it off, false an explicit "true" to turn
    // it on.
    widget->SetMouseSensitive(mouseSensitive ? !Containers::IsAttributeValue(attributes, "mouse_sensitive", "false")
                                             : Containers::IsAttributeValue(attributes, "mouse_sensitive", "true"));
    return result;
}

// Expects the attributes to have been applied already and reports the cell alone. The pair it
// pushes has no light widget, so a light element nested directly inside gets an adapter of its
// own.
bool CSkinWidgetAttach::AttachSystemWidget(GUI::CWidget* widget, const Containers::IConstNamedAttributes& attributes,
                                           const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool useSize)
{
    GUI::IWidget* host = GetHostOfLightParent();
    GUI::CWidgetLayoutCell* cell = CreateWidgetLayoutCell(*widget, attributes, size, autoWidth, autoHeight, useSize);
    if (cell)
        cell->SetParentWidget(host);
    // Queued before the push below, so that the parent read from the stack is still the enclosing
    // element.
    QueueOpenWidget(widget);
    m_pHandler->GetSkinData().AddSystemWidget(widget);
    m_pHandler->PushWidgetPair(SWidgetPair(widget, nullptr));
    return cell != nullptr;
}

} // namespace AppEngine
} // namespace Zolva
