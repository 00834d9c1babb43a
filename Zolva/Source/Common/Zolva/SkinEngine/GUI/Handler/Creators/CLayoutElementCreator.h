#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The layout elements COLUMN, ROW, CELL, LAYER_STACK, TABLE and TABLE_ROW: group and table cells placed in the
// open cell. Every end returns true.
class CLayoutElementCreator : public TSkinElementCreator<CLayoutElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[6];

    // The group cell of COLUMN, ROW, CELL and LAYER_STACK: style scope, "width", "height", margins and "spacing",
    // the group's attributes, its fixed size (a given dimension is no longer sized by the content) and its
    // attachment. The group is open afterwards whatever the result.
    bool CreateGroupCell(const Containers::IConstNamedAttributes& attributes, Layout::ELayoutType type);
    bool BeginColumn(const Containers::IConstNamedAttributes& attributes);
    bool BeginRow(const Containers::IConstNamedAttributes& attributes);
    bool BeginCell(const Containers::IConstNamedAttributes& attributes);
    bool BeginLayerStack(const Containers::IConstNamedAttributes& attributes);
    bool BeginTable(const Containers::IConstNamedAttributes& attributes);
    bool BeginTableRow(const Containers::IConstNamedAttributes& attributes);
    bool EndColumn();
    bool EndRow();
    bool EndCell();
    bool EndLayerStack();
    bool EndTable();
    bool EndTableRow();
};

} // namespace AppEngine
} // namespace Zolva
