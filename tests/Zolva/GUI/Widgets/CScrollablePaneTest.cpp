/*
 * Tests a scroll pane in two respects: who deletes the content widget, and how the native scroll
 * view is set up. SetContent takes a flag that hands the widget over to the pane, and the
 * content's view becomes the document view. Counting widgets show when a deletion happens, and the
 * native properties are read back from the scroll view.
 */
#include "Zolva/GUI/Widgets/CScrollablePane.h"

#include "Support/TestCommands.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/NSScrollView.h>

namespace {

using Zolva::GUI::Widgets::CScrollablePane;

// A content widget that counts its deletion.
class CCountedWidget : public WidgetTest::CTestWidget
{
public:
    // The counter lives outside the widget so that it can still be read after the deletion. It
    // must outlive the widget.
    explicit CCountedWidget(int& deleted) : m_Deleted(deleted) {}
    ~CCountedWidget() override { ++m_Deleted; }

private:
    int& m_Deleted;
};

class CScrollablePaneTest : public WidgetTest::CWidgetFixture
{
};

TEST_F(CScrollablePaneTest, Content_OwnedContentGoesWhenReplacedOrWithThePane)
{
    int deletedA = 0, deletedB = 0, deletedC = 0;
    auto* a = new CCountedWidget(deletedA);
    auto* b = new CCountedWidget(deletedB);
    auto* c = new CCountedWidget(deletedC);
    {
        CScrollablePane pane;
        ASSERT_TRUE(pane.CreateOn(m_Root));
        for (auto* widget : {a, b, c})
            ASSERT_TRUE(widget->CreateOn(m_Root));
        pane.SetContent(a, true);
        EXPECT_EQ(a->GetNativeHandle(), ObjCSend(pane.GetNativeHandle(), "documentView"));
        // Setting the same content again is no replacement. Deleting the old content here would
        // leave the pane with a dangling pointer.
        pane.SetContent(a, true);
        EXPECT_EQ(0, deletedA);
        // b is not handed over, so it survives being replaced by c and the test deletes it at the
        // end.
        pane.SetContent(b, false);
        EXPECT_EQ(1, deletedA);
        EXPECT_EQ(b->GetNativeHandle(), ObjCSend(pane.GetNativeHandle(), "documentView"));
        pane.SetContent(c, true);
        EXPECT_EQ(0, deletedB);
        pane.SetContent(nullptr, false);
        EXPECT_EQ(1, deletedC);
        EXPECT_EQ(nil, ObjCSend(pane.GetNativeHandle(), "documentView"));
        // The new widget shares the counter of the first c, so the end of the pane's scope raises
        // it from 1 to 2.
        c = new CCountedWidget(deletedC);
        pane.SetContent(c, true);
    }
    EXPECT_EQ(2, deletedC);
    EXPECT_EQ(0, deletedB);
    delete b;
}

TEST_F(CScrollablePaneTest, Creation_FlipsTheClipViewAndScrollsOnePixelPerLine)
{
    CScrollablePane pane;
    // Set before creation, this value must be carried over to the scroll view, while the untouched
    // vertical one arrives as 1.
    pane.SetHorizontalLineScroll(4);
    ASSERT_TRUE(pane.CreateOn(m_Root));
    const id scroll = pane.GetNativeHandle();
    EXPECT_TRUE(ObjCSend<BOOL>(ObjCSend(scroll, "contentView"), "isFlipped"));
    EXPECT_TRUE(ObjCSend<BOOL>(scroll, "autohidesScrollers"));
    EXPECT_EQ(1.0, ObjCSend<CGFloat>(scroll, "verticalLineScroll"));
    EXPECT_EQ(4.0, ObjCSend<CGFloat>(scroll, "horizontalLineScroll"));
    pane.SetVerticalLineScroll(12);
    EXPECT_EQ(12.0, ObjCSend<CGFloat>(scroll, "verticalLineScroll"));
    EXPECT_FALSE(pane.HasVerticalScroller());
    pane.SetVerticalScroller(true);
    pane.SetHorizontalScroller(true);
    EXPECT_TRUE(pane.HasVerticalScroller());
    EXPECT_TRUE(pane.HasHorizontalScroller());
}

} // namespace
