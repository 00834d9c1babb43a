/*
 * Turns the layout elements of a skin into nested group and table cells. Columns, rows, cells and
 * layer stacks share one builder and differ only in the layout type passed to it. A table makes
 * its own cell and pushes it on the handler's table stack, where a table row finds the table to
 * extend. Begins and ends have to pair up: a begin opens a style scope that its end closes, and a
 * table left on the stack would collect the rows of later elements.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CLayoutElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/LayoutAttributeValues.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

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
    // A percentage such as "50%" gives -1, the same value as an absent attribute, so the caller
    // sees no pixel size in either case.
    if (LayoutAttributes::ReadLayoutPercentage(attributes, name, fraction))
        return -1;
    return Containers::GetIntAttribute(attributes, name, -1);
}

// Auto size on, then a given dimension is fixed and no longer follows the content.
void ApplyLayoutFixedSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    const int width = ReadLayoutFixedDimension(attributes, "width");
    const int height = ReadLayoutFixedDimension(attributes, "height");
    // With "width" 200 and no "height", auto width goes off, auto height stays on and the fixed
    // size becomes (200, -1); -1 marks a dimension that is not fixed.
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedSize(Core::C2DSize(width, height));
}

} // namespace

// The header declares this array with its length, so adding an element means changing that number
// as well.
const CLayoutElementCreator::SElement CLayoutElementCreator::kElements[] = {
    {"COLUMN", &CLayoutElementCreator::BeginColumn, &CLayoutElementCreator::EndColumn, {}},
    {"ROW", &CLayoutElementCreator::BeginRow, &CLayoutElementCreator::EndRow, {}},
    {"CELL", &CLayoutElementCreator::BeginCell, &CLayoutElementCreator::EndCell, {}},
    {"LAYER_STACK", &CLayoutElementCreator::BeginLayerStack, &CLayoutElementCreator::EndLayerStack, {}},
    {"TABLE", &CLayoutElementCreator::BeginTable, &CLayoutElementCreator::EndTable, {}},
    {"TABLE_ROW", &CLayoutElementCreator::BeginTableRow, &CLayoutElementCreator::EndTableRow, {}},
};

bool CLayoutElementCreator::CreateGroupCell(const Containers::IConstNamedAttributes& attributes,
                                            Layout::ELayoutType type)
{
    Handler().OpenStyleScope(attributes);
    // "margin" is the fallback for both directions: "margin" 8 with "h_margin" 2 gives 2
    // horizontally and 8 vertically.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    const int hMargin = Containers::GetIntAttribute(attributes, "h_margin", margin);
    const int vMargin = Containers::GetIntAttribute(attributes, "v_margin", margin);
    const int spacing = Containers::GetIntAttribute(attributes, "spacing", 0);
    Layout::CGroupLayoutCell* group = new Layout::CGroupLayoutCell(0, 0, hMargin, vMargin, spacing, type);
    const bool groupResult = Handler().GetWidgetAttach().ApplyGroupAttributes(*group, attributes);
    // Applied after the group attributes, so the auto size flags and the fixed size set here
    // replace whatever that step left in them.
    ApplyLayoutFixedSize(*group, attributes);
    // Attachment runs even when the group attributes failed, because nested elements and the end
    // tag rely on this group being open.
    const bool attachResult = Handler().GetWidgetAttach().AttachToCurrentGroup(group, attributes);
    return groupResult && attachResult;
}

bool CLayoutElementCreator::BeginColumn(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutVertical);
}

bool CLayoutElementCreator::BeginRow(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutHorizontal);
}

bool CLayoutElementCreator::BeginCell(const Containers::IConstNamedAttributes& attributes)
{
    // Here the layout type comes from the "layout_type" attribute; the other group elements fix it
    // by their name.
    return CreateGroupCell(attributes, ReadLayoutType(attributes));
}

bool CLayoutElementCreator::BeginLayerStack(const Containers::IConstNamedAttributes& attributes)
{
    return CreateGroupCell(attributes, Layout::LayoutStack);
}

bool CLayoutElementCreator::BeginTable(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    const int hMargin = Containers::GetIntAttribute(attributes, "h_margin", margin);
    const int vMargin = Containers::GetIntAttribute(attributes, "v_margin", margin);
    const int spacing = Containers::GetIntAttribute(attributes, "spacing", 0);
    int hSpacing = Containers::GetIntAttribute(attributes, "h_spacing", -1);
    int vSpacing = Containers::GetIntAttribute(attributes, "v_spacing", -1);
    // -1 means the direction has no spacing of its own and takes the common one: "spacing" 4 with
    // "h_spacing" 10 gives 10 horizontally and 4 vertically.
    if (hSpacing == -1)
        hSpacing = spacing;
    if (vSpacing == -1)
        vSpacing = spacing;
    Layout::CTableLayoutCell* table = new Layout::CTableLayoutCell(0, 0, hMargin, vMargin, hSpacing, vSpacing);
    // Pushed before the attachment and whatever its result, so that the pop in EndTable has a
    // matching entry even if attaching fails.
    Handler().GetTableStack().push_back(table);
    // The geometry step does not decide the table's result.
    Handler().GetElementProperties().ParseLayoutCellAttributes(*table, attributes);
    ApplyLayoutFixedSize(*table, attributes);
    return Handler().GetWidgetAttach().AttachToCurrentGroup(table, attributes);
}

bool CLayoutElementCreator::BeginTableRow(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    // The innermost open table receives the row. With none open, the row goes to the table of the
    // handler's base state, and null there means that the row has nowhere to go.
    Layout::CTableLayoutCell* table =
        Handler().GetTableStack().empty() ? Handler().GetBaseState().m_pTable : Handler().GetTableStack().back();
    if (!table)
    {
        if (Handler().GetMessageLog())
            Handler().GetMessageLog()->AddMessage(0, "Cannot TABLE_ROW element outside a TABLE element.", 0);
        return false;
    }
    Layout::CTableLayoutCell::SRowOptions options;
    if (const char* height = attributes.GetValue("height"))
    {
        const std::size_t length = std::strlen(height);
        char* end = nullptr;
        // The last character picks the unit: "25%" is read as 25 and stored as the ratio 0.25,
        // while "40" is stored as the height 40.
        if (length > 0 && height[length - 1] == '%')
        {
            const double value = std::strtod(height, &end);
            // strtod leaves end at the start of the text when it finds no number, so "%" alone
            // keeps the default of the options.
            if (end != height)
                options.m_HeightRatio = float(value * 0.01);
        }
        else
        {
            const long value = std::strtol(height, &end, 10);
            // The same test for whole numbers: "40px" gives 40, since trailing text is ignored,
            // and a text without a leading number changes nothing.
            if (end != height)
                options.m_Height = int(value);
        }
    }
    options.m_Flex = Containers::GetFloatAttribute(attributes, "flex", 0.0f);
    table->AddRow(options);
    // Rows are recorded in the skin data only when they extend the base state's table. The row is
    // asked for after AddRow, and a null answer records nothing.
    if (table == Handler().GetBaseState().m_pTable)
        if (Layout::ITableLayoutRow* row = table->GetRowInsertionRow())
            Handler().GetSkinData().AddTableRow(row);
    return true;
}

bool CLayoutElementCreator::EndColumn()
{
    Handler().PopElementScope();
    return true;
}

bool CLayoutElementCreator::EndRow()
{
    Handler().PopElementScope();
    return true;
}

bool CLayoutElementCreator::EndCell()
{
    Handler().PopElementScope();
    return true;
}

bool CLayoutElementCreator::EndLayerStack()
{
    Handler().PopElementScope();
    return true;
}

bool CLayoutElementCreator::EndTable()
{
    // Popping an empty vector-like stack is undefined, so an end that finds no open table goes
    // straight to closing the scope.
    if (!Handler().GetTableStack().empty())
        Handler().GetTableStack().pop_back();
    Handler().PopElementScope();
    return true;
}

bool CLayoutElementCreator::EndTableRow()
{
    // A row opens a style scope but attaches no cell of its own, so the font and text colour
    // entries are popped directly instead of through PopElementScope as the other ends do.
    if (!Handler().GetFontStack().empty())
        Handler().GetFontStack().pop_back();
    if (!Handler().GetTextColorStack().empty())
        Handler().GetTextColorStack().pop_back();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
