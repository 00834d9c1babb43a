#pragma once

#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/Layout/ILayoutCell.h"

namespace Zolva {
namespace Layout {

// The base of every layout cell: size rule with locks and limits, offset, visibility, invalidation and the
// notification switch. Subclasses compute the size (UpdateSize) and place themselves and their content
// (Arrange, which starts with SetPosition). A cell is created detached, dirty, visible, with auto update off and
// notifications on. Deleting a cell that is still in a group takes it out of the group first; listeners of its
// events are not notified of the deletion.
class CLayoutCell : public virtual ILayoutCell
{
public:
    CLayoutCell();
    ~CLayoutCell() override;

    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;

    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override;
    void SetSize(const Core::C2DSize& size) override;
    void Relayout(const Core::C2DPoint& position) override;
    void Relayout() override;
    bool HasParent() const override;
    void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) override;
    void DetachFromParent() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    bool IsVisibleInTree() const override;
    void SetAutoUpdate(bool on) override;
    bool IsAutoUpdate() const override;
    void Invalidate() override;
    bool EnableNotifications(bool on) override;
    Core::C2DPoint GetPosition() const override;
    Core::IEventProvider& GetPositionChangedEvent() override;
    void LockSize(const Core::C2DSize& size) override;
    void LockHeight(int height) override;
    void LockWidth(int width) override;
    void SetMaxSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMaxSize() const override;
    void SetMinSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMinSize() const override;
    Core::C2DVector GetOffset() const override;
    void SetOffset(const Core::C2DVector& offset) override;
    IGroupLayoutCell* GetParent() const override;

    // The re-layout step after a lock changed the size: dirty, size event, and with auto update the parent's
    // Invalidate (or, at the top, an arrangement in place).
    virtual void OnSizeLocked();

    // Whether the size must be recomputed.
    bool IsDirty() const { return m_Dirty.IsDirty(); }
    // Where the parent (or the caller of Relayout) placed the cell, without its offset.
    const Core::C2DPoint& GetLayoutPosition() const { return m_LayoutPosition; }
    bool IsWidthLocked() const { return m_WidthLocked; }
    bool IsHeightLocked() const { return m_HeightLocked; }

protected:
    // Stores the position and notifies the position event when it changed; every arrangement starts with it.
    void SetPosition(const Core::C2DPoint& position);
    void SetLayoutPosition(const Core::C2DPoint& position) { m_LayoutPosition = position; }
    void ClearDirty() { m_Dirty.ClearDirty(); }
    // The options the parent holds for this cell, or null.
    ILayoutOptions* GetOptions() const { return m_pOptions; }

private:
    Core::CDirty m_Dirty;
    Core::C2DVector m_Offset;
    Core::C2DPoint m_LayoutPosition;
    Core::C2DPoint m_Position;
    Core::C2DSize m_Size;
    Core::C2DPoint m_SavedPosition;
    Core::C2DSize m_SavedSize;
    IGroupLayoutCell* m_pParent;
    ILayoutOptions* m_pOptions;
    Core::CEventProvider m_SizeEvent;
    Core::CEventProvider m_PositionEvent;
    bool m_NotificationsOn;
    bool m_AutoUpdate;
    bool m_Visible;
    bool m_VisibilityChanged;
    bool m_WidthLocked;
    bool m_HeightLocked;
    Core::C2DSize m_MaxSize;
    Core::C2DSize m_MinSize;
};

} // namespace Layout
} // namespace Zolva
