#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Graphics/Drawing/I2DSize.h"

namespace Zolva {
namespace Layout {

class IGroupLayoutCell;
class ILayoutOptions;

// A rectangle that a layout tree sizes and places: group and table cells hold children, widget cells move and
// size the widget they hold. Sizes are recomputed bottom-up by UpdateSize and positions top-down by Arrange,
// lazily (Relayout of the top cell) or, with auto update on, at every change. A tree belongs to one thread (the
// GUI thread for widget trees); nothing here blocks, and only adding cells allocates.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    // The requested size, limited by the locks and the minimum and maximum size; notifies the size event and
    // marks the cell dirty when the size changed.
    void SetSize(const Core::C2DSize& size) override = 0;
    // Removes every child, emptying their subtrees too; owned children are deleted.
    virtual void RemoveAllCells() = 0;
    // UpdateSize, then Arrange(position, (0, 0)).
    virtual void Relayout(const Core::C2DPoint& position) = 0;
    // Relayout at the stored layout position.
    virtual void Relayout() = 0;
    // Recomputes the cell's own size when it is dirty.
    virtual void UpdateSize() = 0;
    // Places the cell at the layout position (in the coordinates of the tree's top) and its content inside it;
    // position is what GetPosition reports (relative to the parent's content box).
    virtual void Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    // Stores the parent and the cell's options held by the parent; no other effect. Called by the parent.
    virtual void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) = 0;
    // Leaves the parent (which keeps ownership no more); nothing without a parent.
    virtual void DetachFromParent() = 0;
    // A hidden cell takes no part in its parent's sizes and placement.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Visible, and so are all its ancestors.
    virtual bool IsVisibleInTree() const = 0;
    // With auto update on, Invalidate lays the cell (and as much of the tree as needs it) out at once.
    virtual void SetAutoUpdate(bool on) = 0;
    virtual bool IsAutoUpdate() const = 0;
    // Marks the cell dirty and, with auto update on, lays it out again; invalidation climbs the tree only as far
    // as sizes change.
    virtual void Invalidate() = 0;
    // Suspends or resumes the size and position events; resuming notifies each event once when its value
    // differs from the one saved when they were suspended. Returns the previous setting.
    virtual bool EnableNotifications(bool on) = 0;
    // The position given by the last arrangement, relative to the parent's content box.
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
    // Locks a dimension at a value for good; SetSize no longer changes it and the limits do not apply to it.
    virtual void LockSize(const Core::C2DSize& size) = 0;
    virtual void LockHeight(int height) = 0;
    virtual void LockWidth(int width) = 0;
    // LockWidth (LockHeight) with the size's width (height); the other dimension is not used. For those that
    // hand the cell a whole size, such as a published width or height property.
    void SetFixedWidth(const Core::C2DSize& size) { LockWidth(size.GetWidth()); }
    void SetFixedHeight(const Core::C2DSize& size) { LockHeight(size.GetHeight()); }
    // Limits applied by SetSize; a negative component means no limit. The minimum wins over the maximum.
    virtual void SetMaxSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMaxSize() const = 0;
    virtual void SetMinSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMinSize() const = 0;
    // Added to the layout position when the cell is placed.
    virtual Core::C2DVector GetOffset() const = 0;
    virtual void SetOffset(const Core::C2DVector& offset) = 0;
    // The group that holds the cell, or null.
    virtual IGroupLayoutCell* GetParent() const = 0;
};

} // namespace Layout
} // namespace Zolva
