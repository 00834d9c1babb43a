/*
 * Holds the state of a single cell and decides how far a change to it spreads. A change marks the
 * cell dirty; with auto update on, Invalidate recomputes the size and then either passes the work
 * up to the parent or arranges the cell where it stands. With auto update off the dirty mark waits
 * for Relayout or for SetAutoUpdate(true). The parent and options pointers are set and cleared
 * together through SetParent, and the options belong to the parent.
 */
#include "Zolva/Graphics/Layout/CLayoutCell.h"

#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/ILayoutOptions.h"

namespace Zolva {
namespace Layout {

CLayoutCell::CLayoutCell()
    : m_pParent(nullptr), m_pOptions(nullptr), m_NotificationsOn(true), m_AutoUpdate(false), m_Visible(true),
      m_VisibilityChanged(false), m_WidthLocked(false), m_HeightLocked(false), m_MaxSize(-1, -1), m_MinSize(-1, -1)
{
    m_Dirty.SetDirty();
}

CLayoutCell::~CLayoutCell()
{
    DetachFromParent();
}

Core::C2DSize CLayoutCell::GetSize() const
{
    return m_Size;
}

Core::IEventProvider& CLayoutCell::GetSizeEvent()
{
    return m_SizeEvent;
}

// A locked dimension keeps its current value, but the limits still apply to it. The minimum is
// applied last and so wins over a smaller maximum: with a maximum of 50 and a minimum of 80, a
// request for 60 becomes 50 and then 80. A negative limit is no limit.
void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    int width = m_WidthLocked ? m_Size.GetWidth() : size.GetWidth();
    int height = m_HeightLocked ? m_Size.GetHeight() : size.GetHeight();
    if (m_MaxSize.GetWidth() >= 0 && m_MaxSize.GetWidth() < width)
        width = m_MaxSize.GetWidth();
    if (m_MaxSize.GetHeight() >= 0 && m_MaxSize.GetHeight() < height)
        height = m_MaxSize.GetHeight();
    if (m_MinSize.GetWidth() >= 0 && width < m_MinSize.GetWidth())
        width = m_MinSize.GetWidth();
    if (m_MinSize.GetHeight() >= 0 && height < m_MinSize.GetHeight())
        height = m_MinSize.GetHeight();
    const Core::C2DSize limited(width, height);
    if (limited == m_Size)
        return;
    m_Size = limited;
    m_Dirty.SetDirty();
    m_SizeEvent.Notify();
}

void CLayoutCell::Relayout(const Core::C2DPoint& position)
{
    UpdateSize();
    Arrange(position, Core::C2DPoint(0, 0));
}

void CLayoutCell::Relayout()
{
    // A copy, because the other overload takes a reference and an arrangement may rewrite
    // m_LayoutPosition while it is in use.
    const Core::C2DPoint position = m_LayoutPosition;
    Relayout(position);
}

bool CLayoutCell::HasParent() const
{
    return m_pParent != nullptr;
}

void CLayoutCell::SetParent(IGroupLayoutCell* parent, ILayoutOptions* options)
{
    m_pParent = parent;
    m_pOptions = options;
}

void CLayoutCell::DetachFromParent()
{
    IGroupLayoutCell* parent = m_pParent;
    if (!parent)
        return;
    // The options live in the parent's entry, which RemoveCell destroys, so the pointer is dropped
    // first.
    m_pOptions = nullptr;
    parent->RemoveCell(this, false);
    m_pParent = nullptr;
}

IGroupLayoutCell* CLayoutCell::GetParent() const
{
    return m_pParent;
}

void CLayoutCell::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    // Hiding a cell need not change its size, so this flag is what tells Invalidate that the
    // parent is affected. With auto update off it stays set until an Invalidate that runs in full.
    m_VisibilityChanged = true;
    Invalidate();
}

bool CLayoutCell::IsVisible() const
{
    return m_Visible;
}

bool CLayoutCell::IsVisibleInTree() const
{
    return m_Visible && (!m_pParent || m_pParent->IsVisibleInTree());
}

void CLayoutCell::SetAutoUpdate(bool on)
{
    const bool wasOn = m_AutoUpdate;
    m_AutoUpdate = on;
    if (on && !wasOn && m_Dirty.IsDirty())
        Invalidate();
}

bool CLayoutCell::IsAutoUpdate() const
{
    return m_AutoUpdate;
}

void CLayoutCell::Invalidate()
{
    m_Dirty.SetDirty();
    if (!m_AutoUpdate)
        return;
    // Recomputing and arranging can change size and position several times; listeners hear of the
    // net result when notifications come back on.
    const bool notificationsWereOn = EnableNotifications(false);
    const Core::C2DSize oldSize = m_Size;
    UpdateSize();
    // For example, with a width ratio set, an old width of 120 and a computed width of 90, the
    // width goes back to 120 while the new height stays.
    if (m_pOptions && m_pOptions->GetFlex() == 0.0f)
    {
        // A dimension that the parent sizes by ratio is not changed by the cell itself.
        Core::C2DSize size = m_Size;
        if (m_pOptions->GetWidthRatio() >= 0.0f)
            size.SetWidth(oldSize.GetWidth());
        if (m_pOptions->GetHeightRatio() >= 0.0f)
            size.SetHeight(oldSize.GetHeight());
        SetSize(size);
    }
    // Tested without m_Visible, since a cell that was just hidden must still make its parent close
    // the gap. A size change alone matters to the parent only while the cell is visible.
    if (m_VisibilityChanged && m_pParent)
        m_pParent->Invalidate();
    else if (m_Size != oldSize && m_pParent && m_Visible)
        m_pParent->Invalidate();
    else
        Arrange(m_LayoutPosition, m_Position);
    m_VisibilityChanged = false;
    if (notificationsWereOn)
        EnableNotifications(true);
}

// Returns the previous setting, so in nested use only the caller that got true switches events on
// again. A size that went from 10 to 20 and back to 10 in between raises no event.
bool CLayoutCell::EnableNotifications(bool on)
{
    if (on == m_NotificationsOn)
        return on;
    m_NotificationsOn = on;
    m_SizeEvent.EnableNotifications(on);
    m_PositionEvent.EnableNotifications(on);
    if (!on)
    {
        m_SavedPosition = m_Position;
        m_SavedSize = m_Size;
    }
    else
    {
        if (m_Size != m_SavedSize)
            m_SizeEvent.Notify();
        if (m_Position != m_SavedPosition)
            m_PositionEvent.Notify();
    }
    return !on;
}

Core::C2DPoint CLayoutCell::GetPosition() const
{
    return m_Position;
}

Core::IEventProvider& CLayoutCell::GetPositionChangedEvent()
{
    return m_PositionEvent;
}

void CLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    if (position == m_Position)
        return;
    m_Position = position;
    m_PositionEvent.Notify();
}

// Writes the size directly, past the limits, because SetSize would keep the old value of a locked
// dimension.
void CLayoutCell::LockSize(const Core::C2DSize& size)
{
    m_WidthLocked = true;
    m_HeightLocked = true;
    if (size == m_Size)
        return;
    m_Size = size;
    OnSizeLocked();
}

void CLayoutCell::LockHeight(int height)
{
    m_HeightLocked = true;
    if (height == m_Size.GetHeight())
        return;
    m_Size.SetHeight(height);
    OnSizeLocked();
}

void CLayoutCell::LockWidth(int width)
{
    m_WidthLocked = true;
    if (width == m_Size.GetWidth())
        return;
    m_Size.SetWidth(width);
    OnSizeLocked();
}

void CLayoutCell::OnSizeLocked()
{
    m_Dirty.SetDirty();
    m_SizeEvent.Notify();
    if (!m_AutoUpdate)
        return;
    if (m_pParent)
        m_pParent->Invalidate();
    else
        Arrange(m_LayoutPosition, m_Position);
}

void CLayoutCell::SetMaxSize(const Core::C2DSize& size)
{
    if (size == m_MaxSize)
        return;
    m_MaxSize = size;
    Invalidate();
}

Core::C2DSize CLayoutCell::GetMaxSize() const
{
    return m_MaxSize;
}

void CLayoutCell::SetMinSize(const Core::C2DSize& size)
{
    if (size == m_MinSize)
        return;
    m_MinSize = size;
    Invalidate();
}

Core::C2DSize CLayoutCell::GetMinSize() const
{
    return m_MinSize;
}

Core::C2DVector CLayoutCell::GetOffset() const
{
    return m_Offset;
}

// Arranges at once, whatever the auto update setting, from the stored layout position; the size is
// not recomputed.
void CLayoutCell::SetOffset(const Core::C2DVector& offset)
{
    if (offset == m_Offset)
        return;
    m_Offset = offset;
    Arrange(m_LayoutPosition, m_Position);
}

} // namespace Layout
} // namespace Zolva
