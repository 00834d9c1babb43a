#pragma once

namespace Zolva {
namespace Layout {

// A row of a table cell, owned by its table.
class ITableLayoutRow
{
public:
    // Asks the table to remove (and delete) this row with its owned cells.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() {}
};

} // namespace Layout
} // namespace Zolva
