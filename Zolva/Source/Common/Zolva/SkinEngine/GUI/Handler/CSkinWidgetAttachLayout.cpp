// The layout elements (COLUMN, ROW, CELL, LAYER_STACK, TABLE, TABLE_ROW) and the placement of every element's cell
// in its parent.

#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/LayoutAttributeValues.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AppEngine {

// Null options mean that no group took the cell, so there is no placement to configure and the
// call succeeds. Otherwise each recognised attribute overwrites one option and an absent one
// mostly leaves the option as the group created it; flex is the exception. The only failure that
// can come back is that of ExposeLayoutOptions at the end.
bool CSkinWidgetAttach::ApplyLayoutOptions(Layout::ILayoutOptions* options,
                                           const Containers::IConstNamedAttributes& attributes)
{
    if (!options)
        return true;
    if (Containers::IsAttributeValue(attributes, "h_align", "left"))
        options->SetHAlign(Core::Align::HAlignLeft);
    else if (Containers::IsAttributeValue(attributes, "h_align", "right"))
        options->SetHAlign(Core::Align::HAlignRight);
    if (Containers::IsAttributeValue(attributes, "v_align", "top"))
        options->SetVAlign(Core::Align::VAlignTop);
    else if (Containers::IsAttributeValue(attributes, "v_align", "bottom"))
        options->SetVAlign(Core::Align::VAlignBottom);
    // The presence test keeps an absent position from being written as the fallback 0, which would
    // replace whatever the options already hold.
    if (attributes.GetValue("h_position"))
        options->SetHPosition(Containers::GetIntAttribute(attributes, "h_position", 0));
    if (attributes.GetValue("v_position"))
        options->SetVPosition(Containers::GetIntAttribute(attributes, "v_position", 0));
    // One variable serves both dimensions, but each ratio is set only when its own read returned
    // true, so a width percentage is not carried over to a height that has none.
    float fraction = 0.0f;
    if (LayoutAttributes::ReadLayoutPercentage(attributes, "width", fraction))
        options->SetWidthRatio(fraction);
    if (LayoutAttributes::ReadLayoutPercentage(attributes, "height", fraction))
        options->SetHeightRatio(fraction);
    // Flex is written unconditionally: without the attribute it becomes 0, whatever the options
    // held before.
    options->SetFlex(Containers::GetFloatAttribute(attributes, "flex", 0.0f));
    return m_pHandler->GetElementProperties().ExposeLayoutOptions(*options, attributes);
}

bool CSkinWidgetAttach::ApplyGroupAttributes(Layout::CGroupLayoutCell& group,
                                             const Containers::IConstNamedAttributes& attributes)
{
    // The result is held back so that reflow is set even when parsing the cell attributes failed;
    // the group's properties are exposed only after a successful parse.
    const bool result = m_pHandler->GetElementProperties().ParseLayoutCellAttributes(group, attributes);
    group.SetReflow(Containers::IsAttributeValue(attributes, "reflow", "true"));
    if (!result)
        return false;
    return m_pHandler->GetElementProperties().ExposeGroupProperties(group, attributes);
}

bool CSkinWidgetAttach::AttachToCurrentGroup(Layout::ILayoutCell* cell,
                                             const Containers::IConstNamedAttributes& attributes)
{
    // The parent is the innermost open entry of the container stack, or the base state's container
    // while the stack is empty. The top entry can itself be null, in which case the cell is not
    // added to any group.
    Layout::IGroupLayoutCell* group = m_pHandler->GetContainerStack().empty() ? m_pHandler->GetBaseState().m_pContainer
                                                                              : m_pHandler->GetContainerStack().back();
    bool result = true;
    Layout::ILayoutOptions* options = nullptr;
    if (group)
    {
        options = group->AddCell(cell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
        result = ApplyLayoutOptions(options, attributes);
    }
    // A cell nobody took (no container yet, or a table before its first row) belongs to the skin data, which
    // deletes it with the rest; so does one placed in the enclosing skin's container.
    if (!options || group == m_pHandler->GetBaseState().m_pContainer)
        m_pHandler->GetSkinData().AddRootCell(cell);
    // Each call pushes one entry, even when applying the options failed. A cell that is no group
    // pushes null, so a cell attached while that entry is on top finds no group, gets no options
    // and goes to AddRootCell.
    m_pHandler->GetContainerStack().push_back(dynamic_cast<Layout::IGroupLayoutCell*>(cell));
    return result;
}

} // namespace AppEngine
} // namespace Zolva
