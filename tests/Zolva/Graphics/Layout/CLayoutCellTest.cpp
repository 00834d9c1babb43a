/*
 * Checks a single layout cell: its size under locks and limits, its events, dirty state, offset
 * and visibility, and its tie to a parent. CCountingCell stands alone and counts updates and
 * arrangements; tests that need a parent put leaves into a CGroupLayoutCell. CEventCounter counts
 * notifications, and Take returns those since the previous Take, so a test can check one step at a
 * time. A changed size marks the cell dirty and UpdateSize clears the mark; with auto update on,
 * the layout follows by itself.
 */
#include "Zolva/Graphics/Layout/CLayoutCell.h"

#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"

#include "LayoutTestCells.h"

#include <gtest/gtest.h>

#include <memory>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::LayoutHorizontal;
using ZolvaTest::CCountingCell;
using ZolvaTest::CEventCounter;
using ZolvaTest::NewLeaf;

// A limit of -1 means that there is none, which keeps it apart from a limit of 0.
TEST(CLayoutCell, StartsDetachedDirtyVisibleWithoutLimits)
{
    CCountingCell cell;
    EXPECT_FALSE(cell.HasParent());
    EXPECT_EQ(nullptr, cell.GetParent());
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_TRUE(cell.IsVisible());
    EXPECT_TRUE(cell.IsVisibleInTree());
    EXPECT_FALSE(cell.IsAutoUpdate());
    EXPECT_EQ(C2DSize(0, 0), cell.GetSize());
    EXPECT_EQ(C2DSize(-1, -1), cell.GetMaxSize());
    EXPECT_EQ(C2DSize(-1, -1), cell.GetMinSize());
    EXPECT_EQ(C2DVector(0, 0), cell.GetOffset());
    EXPECT_EQ(C2DPoint(0, 0), cell.GetPosition());
}

// SetSize takes each unlocked dimension, applies the maximum, then the minimum (which therefore wins).
TEST(CLayoutCell, SetSizeAppliesLocksThenMaximumThenMinimum)
{
    const struct
    {
        C2DSize minimum, maximum;
        int lockWidth, lockHeight; // -1: not locked
        // In the second case 50 x 50 is cut to 40 x 40, then the minimum raises the width to 60. A
        // lock replaces the request but not the limits: a width locked at 30 becomes 20 under a
        // maximum of 20, and 40 over a minimum of 40. Without a minimum a negative request is
        // stored as it is.
        C2DSize request, expected;
    } cases[] = {
        {{-1, -1}, {-1, -1}, -1, -1, {7, 8}, {7, 8}},
        {{60, -1}, {40, 40}, -1, -1, {50, 50}, {60, 40}},
        {{-1, -1}, {-1, -1}, 30, -1, {100, 20}, {30, 20}},
        {{-1, -1}, {20, 10}, 30, -1, {100, 20}, {20, 10}},
        {{40, 25}, {-1, -1}, 30, -1, {100, 20}, {40, 25}},
        {{-1, -1}, {-1, -1}, 5, 6, {1, 1}, {5, 6}},
        {{-1, -1}, {-1, -1}, -1, 9, {-4, 100}, {-4, 9}},
    };
    for (const auto& c : cases)
    {
        CCountingCell cell;
        cell.SetMinSize(c.minimum);
        cell.SetMaxSize(c.maximum);
        if (c.lockWidth >= 0)
            cell.LockWidth(c.lockWidth);
        if (c.lockHeight >= 0)
            cell.LockHeight(c.lockHeight);
        // Locking ignores the limits, so in the fourth case the width is 30 until this call brings
        // it down to 20.
        cell.SetSize(c.request);
        EXPECT_EQ(c.expected, cell.GetSize())
            << "request " << c.request.GetWidth() << " x " << c.request.GetHeight() << ", expected "
            << c.expected.GetWidth() << " x " << c.expected.GetHeight();
    }
}

TEST(CLayoutCell, SetSizeWithTheCurrentSizeNotifiesNothingAndLeavesTheCellClean)
{
    CCountingCell cell;
    cell.SetSize(C2DSize(10, 20));
    // Clears the dirty mark; if it were still set, the check after the repeated SetSize could not
    // tell whether that call had set it.
    cell.UpdateSize();
    ASSERT_FALSE(cell.IsDirty());
    CEventCounter sizes(cell.GetSizeEvent());
    cell.SetSize(C2DSize(10, 20));
    EXPECT_EQ(0, sizes.Take());
    EXPECT_FALSE(cell.IsDirty());
    // A change in one dimension is enough for an event and a dirty cell.
    cell.SetSize(C2DSize(11, 20));
    EXPECT_EQ(1, sizes.Take());
    EXPECT_TRUE(cell.IsDirty());
}

TEST(CLayoutCell, LockedWidthIgnoresRequests)
{
    CCountingCell cell;
    cell.LockWidth(30);
    cell.SetSize(C2DSize(100, 20));
    EXPECT_EQ(C2DSize(30, 20), cell.GetSize());
    EXPECT_TRUE(cell.IsWidthLocked());
    EXPECT_FALSE(cell.IsHeightLocked());
}

// Locking stores the value without the limits and notifies; locking at the current value only sets the flags.
TEST(CLayoutCell, LockNotifiesOnlyWhenTheValueChanges)
{
    CCountingCell cell;
    cell.SetMaxSize(C2DSize(10, 10));
    CEventCounter sizes(cell.GetSizeEvent());
    // The locked size goes past the maximum of 10 x 10, and setting both dimensions at once gives
    // a single event.
    cell.LockSize(C2DSize(50, 60));
    EXPECT_EQ(C2DSize(50, 60), cell.GetSize());
    EXPECT_EQ(1, sizes.Take());
    cell.LockHeight(60);
    cell.LockWidth(50);
    EXPECT_EQ(0, sizes.Take());
    EXPECT_TRUE(cell.IsWidthLocked());
    EXPECT_TRUE(cell.IsHeightLocked());
}

// With notifications off, size and position changes are held back; switching on notifies each event once, or
// not at all when the value came back to the saved one.
TEST(CLayoutCell, EnableNotificationsReportsTheNetChangeOnce)
{
    // The second pass returns to the saved 10 x 10 and (0, 0) before notifications are switched on
    // again, so no net change is left to report.
    for (bool backToSaved : {false, true})
    {
        CCountingCell cell;
        cell.SetSize(C2DSize(10, 10));
        CEventCounter sizes(cell.GetSizeEvent());
        CEventCounter positions(cell.GetPositionChangedEvent());
        // The result is the previous state, so a caller can tell whether notifications were
        // already off and put the old state back later.
        EXPECT_TRUE(cell.EnableNotifications(false));
        EXPECT_FALSE(cell.EnableNotifications(false));
        cell.SetSize(C2DSize(20, 10));
        cell.SetSize(C2DSize(30, 15));
        cell.Arrange(C2DPoint(5, 5), C2DPoint(5, 5));
        if (backToSaved)
        {
            cell.SetSize(C2DSize(10, 10));
            cell.Arrange(C2DPoint(0, 0), C2DPoint(0, 0));
        }
        EXPECT_EQ(0, sizes.Take());
        EXPECT_EQ(0, positions.Take());
        EXPECT_FALSE(cell.EnableNotifications(true));
        // The steps to 20 x 10 and then 30 x 15 are reported as one event.
        EXPECT_EQ(backToSaved ? 0 : 1, sizes.Take()) << "back to saved " << backToSaved;
        EXPECT_EQ(backToSaved ? 0 : 1, positions.Take()) << "back to saved " << backToSaved;
        EXPECT_TRUE(cell.EnableNotifications(true));
        EXPECT_EQ(0, sizes.Take());
    }
}

TEST(CLayoutCell, InvalidateWithoutAutoUpdateOnlyMarksDirty)
{
    CCountingCell cell;
    cell.UpdateSize();
    // Discards the update just made, so that the counter shows only what Invalidate and
    // SetAutoUpdate cause.
    cell.m_Updates = 0;
    cell.Invalidate();
    EXPECT_TRUE(cell.IsDirty());
    EXPECT_EQ(0, cell.m_Updates);
    EXPECT_EQ(0, cell.m_Arrangements);
    // Switching on makes up for what Invalidate only noted: one update and one arrangement, after
    // which the cell is clean.
    cell.SetAutoUpdate(true);
    EXPECT_EQ(1, cell.m_Updates);
    EXPECT_EQ(1, cell.m_Arrangements);
    EXPECT_FALSE(cell.IsDirty());
    // Switching on again while clean does nothing more.
    cell.SetAutoUpdate(true);
    EXPECT_EQ(1, cell.m_Updates);
}

// The offset moves the cell at once, auto update or not; the position reported stays the same.
TEST(CLayoutCell, OffsetArrangesInPlace)
{
    CCountingCell cell;
    cell.Relayout(C2DPoint(4, 5));
    EXPECT_EQ(1, cell.m_Arrangements);
    cell.SetOffset(C2DVector(2, 3));
    EXPECT_EQ(2, cell.m_Arrangements);
    EXPECT_EQ(C2DPoint(4, 5), cell.GetLayoutPosition());
    // The same offset again is no change and does not arrange the cell a second time.
    cell.SetOffset(C2DVector(2, 3));
    EXPECT_EQ(2, cell.m_Arrangements);

    CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
    CGroupLayoutCell* leaf = NewLeaf(10, 10);
    group.AddCell(leaf, CLayoutOptions(), IGroupLayoutCell::kOwned);
    group.Relayout(C2DPoint(100, 200));
    EXPECT_EQ(C2DPoint(100, 200), leaf->GetLayoutPosition());
    // The group's offset reaches the leaf's absolute place, 100 + 7 and 200 - 7, but not its
    // position inside the group.
    group.SetOffset(C2DVector(7, -7));
    EXPECT_EQ(C2DPoint(107, 193), leaf->GetLayoutPosition());
    EXPECT_EQ(C2DPoint(0, 0), leaf->GetPosition());
}

// A lock that changes the size of a cell in an auto-updating tree re-lays out the parent.
TEST(CLayoutCell, LockReLaysOutTheParentWithAutoUpdate)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
    CGroupLayoutCell* first = NewLeaf(10, 10);
    CGroupLayoutCell* second = NewLeaf(10, 10);
    group.AddCell(first, CLayoutOptions(), IGroupLayoutCell::kOwned);
    group.AddCell(second, CLayoutOptions(), IGroupLayoutCell::kOwned);
    group.SetAutoUpdate(true);
    EXPECT_EQ(C2DSize(20, 10), group.GetSize());
    EXPECT_EQ(C2DPoint(10, 0), second->GetPosition());
    // Only the child is touched here: its new size makes the parent grow to 25 + 10 and move the
    // second child to 25.
    first->LockWidth(25);
    EXPECT_EQ(C2DSize(35, 10), group.GetSize());
    EXPECT_EQ(C2DPoint(25, 0), second->GetPosition());
}

// IsVisible gives the cell's own flag, while IsVisibleInTree also needs the ancestors to be
// visible. The effect goes downwards only: hiding the leaf leaves middle visible in the tree.
TEST(CLayoutCell, VisibleInTreeFollowsTheAncestors)
{
    CGroupLayoutCell top(0, 0, 0, 0, 0, LayoutHorizontal);
    CGroupLayoutCell* middle = new CGroupLayoutCell(0, 0, 0, 0, 0, LayoutHorizontal);
    CGroupLayoutCell* leaf = NewLeaf(1, 1);
    top.AddCell(middle, CLayoutOptions(), IGroupLayoutCell::kOwned);
    middle->AddCell(leaf, CLayoutOptions(), IGroupLayoutCell::kOwned);
    EXPECT_TRUE(leaf->IsVisibleInTree());
    top.SetVisible(false);
    EXPECT_TRUE(leaf->IsVisible());
    EXPECT_FALSE(leaf->IsVisibleInTree());
    top.SetVisible(true);
    leaf->SetVisible(false);
    EXPECT_FALSE(leaf->IsVisibleInTree());
    EXPECT_TRUE(middle->IsVisibleInTree());
}

// Detaching leaves the group without deleting the cell; deleting a cell that is still in a group takes it out
// first, so the group never reaches a deleted child (AddressSanitizer reports it otherwise).
TEST(CLayoutCell, DetachAndDeletionLeaveTheGroup)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
    // Added without ownership below, so the unique_ptr stays the only owner.
    std::unique_ptr<CGroupLayoutCell> kept(NewLeaf(10, 10));
    CGroupLayoutCell* deleted = NewLeaf(20, 10);
    group.AddCell(kept.get(), CLayoutOptions(), 0);
    group.AddCell(deleted, CLayoutOptions(), IGroupLayoutCell::kOwned);
    group.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(30, 10), group.GetSize());

    kept->DetachFromParent();
    EXPECT_FALSE(kept->HasParent());
    group.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(20, 10), group.GetSize());
    // With the 10 wide cell before it gone, the remaining cell moves from 10 to 0.
    EXPECT_EQ(C2DPoint(0, 0), deleted->GetPosition());

    // Deleted directly although the group owns it: the cell's destruction takes it out of the
    // group, which would otherwise delete it again.
    delete deleted;
    group.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(0, 0), group.GetSize());
    // The detached cell can join again.
    EXPECT_NE(nullptr, group.AddCell(kept.get(), CLayoutOptions(), 0));
    // The cell is declared after the group and so destroyed before it; here it leaves the group
    // explicitly first.
    kept->DetachFromParent();
}
