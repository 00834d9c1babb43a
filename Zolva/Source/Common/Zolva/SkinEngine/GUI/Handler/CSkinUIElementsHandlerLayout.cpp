// The layout elements (COLUMN, ROW, CELL, LAYER_STACK, TABLE, TABLE_ROW) and the placement of every element's cell
// in its parent.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// The value of a size attribute ending in '%' as a fraction; false when absent, empty, not ending in '%' or
// without a number.
bool ReadLayoutPercentage(const Containers::IConstNamedAttributes& attributes, const char* name, float& fraction)
{
    const char* text = attributes.GetValue(name);
    if (!text || !*text || text[std::strlen(text) - 1] != '%')
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text)
        return false;
    fraction = float(value * 0.01);
    return true;
}

// "row" 0, "layer_stack" 2, anything else 1 (vertical).
Layout::ELayoutType ReadLayoutType(const Containers::IConstNamedAttributes& attributes)
{
    if (Containers::IsAttributeValue(attributes, "layout_type", "row"))
        return Layout::LayoutHorizontal;
    if (Containers::IsAttributeValue(attributes, "layout_type", "layer_stack"))
        return Layout::LayoutStack;
    return Layout::LayoutVertical;
}

// "width" or "height" is the fixed pixel size unless it is a percentage, which is a relative size only.
int ReadLayoutFixedDimension(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    float fraction = 0.0f;
    if (ReadLayoutPercentage(attributes, name, fraction))
        return -1;
    return Containers::GetIntAttribute(attributes, name, -1);
}

// Auto size on, then a given dimension is fixed and no longer follows the content.
void ApplyLayoutFixedSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    const int width = ReadLayoutFixedDimension(attributes, "width");
    const int height = ReadLayoutFixedDimension(attributes, "height");
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedSize(Core::C2DSize(width, height));
}

} // namespace

bool CSkinUIElementsHandler::ApplyLayoutOptions(Layout::ILayoutOptions* options,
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
    if (attributes.GetValue("h_position"))
        options->SetHPosition(Containers::GetIntAttribute(attributes, "h_position", 0));
    if (attributes.GetValue("v_position"))
        options->SetVPosition(Containers::GetIntAttribute(attributes, "v_position", 0));
    float fraction = 0.0f;
    if (ReadLayoutPercentage(attributes, "width", fraction))
        options->SetWidthRatio(fraction);
    if (ReadLayoutPercentage(attributes, "height", fraction))
        options->SetHeightRatio(fraction);
    options->SetFlex(Containers::GetFloatAttribute(attributes, "flex", 0.0f));
    return ExposeLayoutOptions(*options, attributes);
}

bool CSkinUIElementsHandler::ApplyGroupAttributes(Layout::CGroupLayoutCell& group,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    const bool result = ParseLayoutCellAttributes(group, attributes);
    group.SetReflow(Containers::IsAttributeValue(attributes, "reflow", "true"));
    if (!result)
        return false;
    return ExposeGroupProperties(group, attributes);
}

bool CSkinUIElementsHandler::AttachToCurrentGroup(Layout::ILayoutCell* cell,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    Layout::IGroupLayoutCell* group = m_ContainerStack.empty() ? m_BaseState.m_pContainer : m_ContainerStack.back();
    bool result = true;
    Layout::ILayoutOptions* options = nullptr;
    if (group)
    {
        options = group->AddCell(cell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
        result = ApplyLayoutOptions(options, attributes);
    }
    // A cell nobody took (no container yet, or a table before its first row) belongs to the skin data, which
    // deletes it with the rest; so does one placed in the enclosing skin's container.
    if (!options || group == m_BaseState.m_pContainer)
        m_pSkinData->AddRootCell(cell);
    m_ContainerStack.push_back(dynamic_cast<Layout::IGroupLayoutCell*>(cell));
    return result;
}

bool CSkinUIElementsHandler::CreateGroupCell(const Containers::IConstNamedAttributes& attributes,
                                             Layout::ELayoutType type)
{
    OpenStyleScope(attributes);
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    const int hMargin = Containers::GetIntAttribute(attributes, "h_margin", margin);
    const int vMargin = Containers::GetIntAttribute(attributes, "v_margin", margin);
    const int spacing = Containers::GetIntAttribute(attributes, "spacing", 0);
    Layout::CGroupLayoutCell* group = new Layout::CGroupLayoutCell(0, 0, hMargin, vMargin, spacing, type);
    const bool groupResult = ApplyGroupAttributes(*group, attributes);
    ApplyLayoutFixedSize(*group, attributes);
    const bool attachResult = AttachToCurrentGroup(group, attributes);
    return groupResult && attachResult;
}

bool CSkinUIElementsHandler::BeginColumn(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutVertical);
}

bool CSkinUIElementsHandler::BeginRow(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutHorizontal);
}

bool CSkinUIElementsHandler::BeginCell(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, ReadLayoutType(attributes));
}

bool CSkinUIElementsHandler::BeginLayerStack(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutStack);
}

bool CSkinUIElementsHandler::BeginTable(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    const int hMargin = Containers::GetIntAttribute(attributes, "h_margin", margin);
    const int vMargin = Containers::GetIntAttribute(attributes, "v_margin", margin);
    const int spacing = Containers::GetIntAttribute(attributes, "spacing", 0);
    int hSpacing = Containers::GetIntAttribute(attributes, "h_spacing", -1);
    int vSpacing = Containers::GetIntAttribute(attributes, "v_spacing", -1);
    if (hSpacing == -1)
        hSpacing = spacing;
    if (vSpacing == -1)
        vSpacing = spacing;
    Layout::CTableLayoutCell* table = new Layout::CTableLayoutCell(0, 0, hMargin, vMargin, hSpacing, vSpacing);
    m_TableStack.push_back(table);
    // The geometry step does not decide the table's result.
    ParseLayoutCellAttributes(*table, attributes);
    ApplyLayoutFixedSize(*table, attributes);
    return AttachToCurrentGroup(table, attributes);
}

bool CSkinUIElementsHandler::BeginTableRow(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    Layout::CTableLayoutCell* table = m_TableStack.empty() ? m_BaseState.m_pTable : m_TableStack.back();
    if (!table)
    {
        if (m_pMessageLog)
            m_pMessageLog->AddMessage(0, "Cannot TABLE_ROW element outside a TABLE element.", 0);
        return false;
    }
    Layout::CTableLayoutCell::SRowOptions options;
    if (const char* height = attributes.GetValue("height"))
    {
        const std::size_t length = std::strlen(height);
        char* end = nullptr;
        if (length > 0 && height[length - 1] == '%')
        {
            const double value = std::strtod(height, &end);
            if (end != height)
                options.m_HeightRatio = float(value * 0.01);
        }
        else
        {
            const long value = std::strtol(height, &end, 10);
            if (end != height)
                options.m_Height = int(value);
        }
    }
    options.m_Flex = Containers::GetFloatAttribute(attributes, "flex", 0.0f);
    table->AddRow(options);
    if (table == m_BaseState.m_pTable)
        if (Layout::ITableLayoutRow* row = table->GetRowInsertionRow())
            m_pSkinData->AddTableRow(row);
    return true;
}

bool CSkinUIElementsHandler::EndColumn()
{
    PopElementScope();
    return true;
}

bool CSkinUIElementsHandler::EndRow()
{
    PopElementScope();
    return true;
}

bool CSkinUIElementsHandler::EndCell()
{
    PopElementScope();
    return true;
}

bool CSkinUIElementsHandler::EndLayerStack()
{
    PopElementScope();
    return true;
}

bool CSkinUIElementsHandler::EndTable()
{
    if (!m_TableStack.empty())
        m_TableStack.pop_back();
    PopElementScope();
    return true;
}

bool CSkinUIElementsHandler::EndTableRow()
{
    if (!m_FontStack.empty())
        m_FontStack.pop_back();
    if (!m_TextColorStack.empty())
        m_TextColorStack.pop_back();
    return true;
}

bool CSkinUIElementsHandler::EndWidgetElement()
{
    PopWidgetPair();
    PopElementScope();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
