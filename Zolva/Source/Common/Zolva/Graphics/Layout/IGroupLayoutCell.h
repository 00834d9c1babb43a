#pragma once

#include "Zolva/Core/Core/Geometry/Align.h"
#include "Zolva/Graphics/Layout/ILayoutCell.h"

#include <utility>

namespace Zolva {
namespace Layout {

// A cell that holds child cells, each with the parent's own copy of its layout options, and lays them out
// inside its margins. Its size follows its content, or a fixed size per dimension.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    typedef std::pair<Core::Align::EHAlign, Core::Align::EVAlign> Alignment;

    // Value of the ownership argument of AddCell that hands the child to the group (any other value leaves it
    // with the caller).
    enum
    {
        kOwned = 1
    };

    // Adds the child with a copy of the options before the insertion point and returns the stored copy (which
    // the child also points to); later changes of the copy lay the group out again. Returns null and adds
    // nothing for a null child, a child that is in a group already, or the group itself or one of its
    // ancestors.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const ILayoutOptions& options, int ownership) = 0;
    // Removes the first entry of the child (clearing its parent) and, when the group owns it and deleteOwned is
    // set, deletes it. The insertion point returns to the end in every case.
    virtual void RemoveCell(ILayoutCell* cell, bool deleteOwned) = 0;
    // The next AddCell inserts just after this child; null = at the front, a cell that is not a child = at the
    // end.
    virtual void SetInsertionPoint(ILayoutCell* cell) = 0;
    // The child after which the next AddCell inserts; null = at the front.
    virtual ILayoutCell* GetInsertionCell() const = 0;
    // Automatic sizing per dimension: the size follows the content; off, it is the fixed size.
    virtual void SetAutoWidth(bool on) = 0;
    virtual void SetAutoHeight(bool on) = 0;
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    // Alignment of the whole content inside the group when the group is larger than it.
    virtual void SetAlign(const Alignment& align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    // Space kept free inside the group on each side.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Layout
} // namespace Zolva
