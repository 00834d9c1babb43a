/*
 * Checks who owns a native cursor by watching its retain count. A CCursor takes over one retain
 * from its creator, and its clones share that one instead of adding more, until the last of them
 * goes or the cursor is detached. The widget test then follows a cursor from SetCursor to what is
 * shown after a mouse move.
 */
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Cursors/CCursorAdapter.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/NSCursor.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Zolva::GUI::CCursor;
using Zolva::GUI::CCursorAdapter;
using Zolva::GUI::ICursor;

// A cursor of no standard kind, with one extra retain held by the test so its count can be watched.
class CCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Creation gives the first retain, which the cursor object under test takes over. The
        // second belongs to the test and keeps the native object alive for counting, so each test
        // starts at 2.
        m_Native = ObjCSend(ObjCSend(objc_getClass("NSCursor"), "alloc"), "init");
        ObjCSend(m_Native, "retain");
    }
    // Gives back only the test's own retain, so a test has to end with the other one already
    // released.
    void TearDown() override { ObjCSend<void>(m_Native, "release"); }

    NSUInteger Count() const { return ObjCSend<NSUInteger>(m_Native, "retainCount"); }
    NSCursor* Native() const { return reinterpret_cast<NSCursor*>(m_Native); }

    id m_Native = nil;
};

TEST_F(CCursorTest, Clones_KeepTheNativeCursorUntilTheLastGoes)
{
    auto first = std::make_unique<CCursor>(Native());
    std::unique_ptr<ICursor> second(first->Clone());
    std::unique_ptr<ICursor> third(static_cast<const CCursor&>(*first).Clone());
    EXPECT_EQ(Native(), second->GetNativeHandle());
    first.reset();
    // Still 2 with two clones left: one retain for the test and one for the record the clones
    // share.
    EXPECT_EQ(2u, Count());
    EXPECT_EQ(Native(), static_cast<const ICursor&>(*third).GetNativeHandle());
    second.reset();
    EXPECT_EQ(2u, Count());
    third.reset();
    EXPECT_EQ(1u, Count());
}

TEST_F(CCursorTest, SetNativeHandle_LeavesClonesWithTheOldCursor)
{
    CCursor cursor(Native());
    std::unique_ptr<ICursor> clone(cursor.Clone());
    const id other = ObjCSend(ObjCSend(objc_getClass("NSCursor"), "alloc"), "init");
    // Gives this object a record of its own. The clone keeps the old one, so the first cursor
    // still counts 2 until the clone goes.
    cursor.SetNativeHandle(reinterpret_cast<NSCursor*>(other));
    EXPECT_EQ(reinterpret_cast<NSCursor*>(other), cursor.GetNativeHandle());
    EXPECT_EQ(Native(), clone->GetNativeHandle());
    EXPECT_EQ(2u, Count());
    clone.reset();
    EXPECT_EQ(1u, Count());
}

TEST_F(CCursorTest, DetachNativeHandle_HandsTheCursorToTheCaller)
{
    CCursorAdapter adapter(Native());
    std::unique_ptr<ICursor> clone(adapter.Clone());
    // Hands over the pointer together with its retain. Nothing is released, so the count is still
    // 2 after the clone has gone, and the caller owes one release.
    EXPECT_EQ(Native(), adapter.DetachNativeHandle());
    EXPECT_EQ(nullptr, adapter.GetNativeHandle());
    EXPECT_EQ(nullptr, adapter.DetachNativeHandle());
    // The shared record forgot the cursor: the clone sees none and never releases it.
    EXPECT_EQ(nullptr, clone->GetNativeHandle());
    clone.reset();
    EXPECT_EQ(2u, Count());
    // Cloning an emptied adapter still gives an object, one with a null handle.
    std::unique_ptr<ICursor> empty(adapter.Clone());
    EXPECT_EQ(nullptr, empty->GetNativeHandle());
    ObjCSend<void>(m_Native, "release"); // the share the adapter handed over
}

class WidgetCursorTest : public WidgetTest::CWidgetFixture
{
};

TEST_F(WidgetCursorTest, Widget_StartsWithTheArrowAndShowsItsOwnCursorUnderThePointer)
{
    WidgetTest::CTestWidget widget;
    widget.SetSize(Zolva::Core::C2DSize(100, 100));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    ASSERT_NE(nullptr, widget.GetCursor());
    EXPECT_STREQ("arrowCursor", CocoaStandInCursorName(reinterpret_cast<id>(widget.GetCursor()->GetNativeHandle())));

    // The class method returns a cursor the caller does not own, so it is retained first to give
    // CCursor a share to take over.
    CCursor hand(reinterpret_cast<NSCursor*>(ObjCSend(ObjCSend(objc_getClass("NSCursor"), "pointingHandCursor"),
                                                      "retain")));
    widget.SetCursor(&hand);
    ASSERT_NE(nullptr, widget.GetCursor());
    // The widget holds a cursor object of its own, not the caller's.
    EXPECT_NE(static_cast<ICursor*>(&hand), widget.GetCursor());
    // The pointer has to move over the widget before the current cursor is looked at.
    Mouse(NSMouseMoved, 10, 10, 0);
    EXPECT_STREQ("pointingHandCursor", CocoaStandInCursorName(ObjCSend(objc_getClass("NSCursor"), "currentCursor")));

    // Without a cursor the arrow is shown.
    widget.SetCursor(nullptr);
    Mouse(NSMouseMoved, 12, 10, 0);
    EXPECT_STREQ("arrowCursor", CocoaStandInCursorName(ObjCSend(objc_getClass("NSCursor"), "currentCursor")));
    widget.Destroy();
}

} // namespace
