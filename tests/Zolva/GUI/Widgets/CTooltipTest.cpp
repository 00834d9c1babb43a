/*
 * Tests tooltips on native widgets, windows and light widgets by looking at the rectangles
 * registered with the native view and at the text shown for a point. CreateOn registers a
 * rectangle and follows its target, so that a change of size or position registers it anew, and
 * the text is fetched only when it is needed. A window passes the tooltip on to its content
 * widget. A light widget has no view of its own, so its rectangle lands on the host, moved by its
 * ancestors' positions and clipped by them. The tests also cover detaching and deletion, after
 * which no rectangle may remain.
 */
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Widgets/CTooltip.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"

#include "Zolva/GUI/Support/TestLightWidget.h"

#include <CocoaStandIn/ToolTips.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::Widgets::CTooltip;

class CTooltipTest : public CWidgetFixture
{
protected:
    // The registered rectangles of the widget's view, in framework coordinates.
    static std::vector<C2DRectangle> Rects(const Zolva::GUI::IWidget& widget)
    {
        const id view = widget.GetNativeHandle();
        NSRect rects[8];
        const NSUInteger count = CocoaStandInGetToolTipRects(view, rects, nullptr, 8);
        std::vector<C2DRectangle> result;
        // The loop stops at the eight entries that the buffer holds, even if the count is larger.
        for (NSUInteger i = 0; i < count && i < 8; ++i)
            result.push_back(Zolva::GUI::Private::RectFromCocoa(view, rects[i]));
        return result;
    }
    // What shows when the pointer rests at the framework point of the widget's view.
    static std::string Shown(const Zolva::GUI::IWidget& widget, const C2DPoint& point)
    {
        const id view = widget.GetNativeHandle();
        const id text = CocoaStandInToolTipAt(view, Zolva::GUI::Private::PointToCocoa(view, point));
        // No tooltip at the point becomes "(none)", which differs from the texts used in the tests
        // and from an empty one.
        return text ? ObjCSend<const char*>(text, "UTF8String") : "(none)";
    }
    // ASSERT_TRUE returns from the function it stands in, so this one has to be void. A failure
    // ends Make but not the test that called it.
    void Make(CTestWidget& widget, const C2DPoint& position, const C2DSize& size)
    {
        widget.SetPosition(position);
        widget.SetSize(size);
        ASSERT_TRUE(widget.CreateOn(m_Root));
    }
};

TEST_F(CTooltipTest, AWidgetsTooltipCoversItFollowsItsSizeAndShowsTheCurrentText)
{
    CTestWidget widget;
    Make(widget, C2DPoint(10, 10), C2DSize(40, 20));
    CTooltip tooltip;
    tooltip.SetText("Gain");
    ASSERT_TRUE(tooltip.CreateOn(widget));
    ASSERT_EQ(1u, Rects(widget).size());
    EXPECT_EQ(C2DRectangle(0, 0, 40, 20).GetSize(), Rects(widget)[0].GetSize());
    EXPECT_EQ(C2DPoint(0, 0), Rects(widget)[0].GetPosition());
    EXPECT_EQ("Gain", Shown(widget, C2DPoint(5, 5)));

    // A new text shows at the next request; nothing is registered again.
    const NSInteger tag = tooltip.GetTag();
    // The unchanged tag shows that the rectangle was left alone: the text is asked for when the
    // tooltip appears, not handed over at registration.
    tooltip.SetText("Output gain");
    EXPECT_EQ(tag, tooltip.GetTag());
    EXPECT_EQ("Output gain", Shown(widget, C2DPoint(5, 5)));

    // The rectangle follows the widget's size.
    widget.SetSize(C2DSize(60, 30));
    ASSERT_EQ(1u, Rects(widget).size());
    EXPECT_EQ(C2DSize(60, 30), Rects(widget)[0].GetSize());
    // The point (55, 25) lies outside the old 40 by 20 area and inside the new 60 by 30 one.
    EXPECT_EQ("Output gain", Shown(widget, C2DPoint(55, 25)));

    widget.SetVisible(false);
    EXPECT_EQ("(none)", Shown(widget, C2DPoint(5, 5)));
}

TEST_F(CTooltipTest, AttachingToAnotherParentRemovesTheFirstRectangleFirst)
{
    CTestWidget first, second;
    Make(first, C2DPoint(0, 0), C2DSize(20, 20));
    Make(second, C2DPoint(30, 0), C2DSize(20, 20));
    CTooltip tooltip;
    tooltip.SetText("Mix");
    ASSERT_TRUE(tooltip.CreateOn(first));
    // There is no Detach in between: attaching elsewhere has to remove the first registration
    // itself.
    ASSERT_TRUE(tooltip.CreateOn(second));
    EXPECT_TRUE(Rects(first).empty());
    EXPECT_EQ(1u, Rects(second).size());
    EXPECT_EQ("Mix", Shown(second, C2DPoint(1, 1)));
    // The first parent is no longer followed.
    first.SetSize(C2DSize(25, 25));
    EXPECT_TRUE(Rects(first).empty());

    tooltip.Detach();
    EXPECT_TRUE(Rects(second).empty());
    // -1 is the tag of a tooltip that has nothing registered.
    EXPECT_EQ(-1, tooltip.GetTag());
    second.SetSize(C2DSize(30, 30));
    EXPECT_TRUE(Rects(second).empty());
}

TEST_F(CTooltipTest, AWindowsTooltipGoesOnItsContentWidget)
{
    Zolva::GUI::CFrameWindow window;
    window.SetSize(C2DSize(200, 120));
    CTooltip tooltip;
    tooltip.SetText("Window");
    EXPECT_EQ(nullptr, window.GetContentWidget());
    EXPECT_FALSE(tooltip.CreateOn(static_cast<Zolva::GUI::IWindow&>(window)));
    ASSERT_TRUE(window.CreateNative(nullptr));
    // Having a native window is not enough. Until a content widget is set there is nothing to
    // attach to, and the call fails.
    EXPECT_FALSE(tooltip.CreateOn(static_cast<Zolva::GUI::IWindow&>(window)));
    Zolva::GUI::CIsolationWidget widget;
    widget.SetSize(C2DSize(200, 120));
    ASSERT_TRUE(widget.Create(static_cast<NSView*>(ObjCSend(window.GetNativeHandle(), "contentView"))));
    window.SetContentWidget(&widget, false);
    Zolva::GUI::IWidget* content = window.GetContentWidget();
    ASSERT_EQ(&widget, content);
    ASSERT_TRUE(tooltip.CreateOn(static_cast<Zolva::GUI::IWindow&>(window)));
    ASSERT_EQ(1u, Rects(*content).size());
    EXPECT_EQ(content->GetSize(), Rects(*content)[0].GetSize());
    EXPECT_EQ("Window", Shown(*content, C2DPoint(3, 3)));
    // The rectangle is removed while the content view still exists, before the window closes.
    tooltip.Detach();
    ObjCSend<void>(window.GetNativeHandle(), "close");
}

TEST_F(CTooltipTest, ALightWidgetsTooltipCoversItsVisibleRectangleAndShowsWhereItIsHitAndShown)
{
    CTestLightWidget root(C2DSize(100, 60)), child(C2DSize(40, 20));
    root.SetPosition(C2DPoint(10, 5));
    child.SetPosition(C2DPoint(80, 10));
    child.SetParent(&root, false);
    root.SetHost(&m_Root, nullptr);
    CTooltip tooltip;
    tooltip.SetText("Band 1");
    // The child's origin in the host is 10 + 80 and 5 + 10, so (90, 15). It would reach x 120 in a
    // root that is only 100 wide, which leaves 20 of its 40 in width.
    ASSERT_TRUE(tooltip.CreateOn(child));
    // Clipped by the root: x 90 to 110 in the host.
    ASSERT_EQ(1u, Rects(m_Root).size());
    EXPECT_EQ(C2DPoint(90, 15), Rects(m_Root)[0].GetPosition());
    EXPECT_EQ(C2DSize(20, 20), Rects(m_Root)[0].GetSize());

    // The drawer hits its left half only.
    EXPECT_EQ("Band 1", Shown(m_Root, C2DPoint(95, 20)));
    // Now the child fits into the root, so its whole 40 by 20 is registered at (20, 15).
    child.SetPosition(C2DPoint(10, 10));
    ASSERT_EQ(1u, Rects(m_Root).size());
    EXPECT_EQ(C2DPoint(20, 15), Rects(m_Root)[0].GetPosition());
    EXPECT_EQ(C2DSize(40, 20), Rects(m_Root)[0].GetSize());
    EXPECT_EQ("Band 1", Shown(m_Root, C2DPoint(25, 20)));
    // x 55 is inside the registered rectangle, which runs from 20 to 60, but 35 into the child and
    // so in the half that is not hit. Being in the rectangle is not enough; the hit test decides
    // too.
    EXPECT_EQ("(none)", Shown(m_Root, C2DPoint(55, 20)));

    // Hidden: still registered, but nothing shows.
    child.SetVisible(false);
    EXPECT_EQ(1u, Rects(m_Root).size());
    EXPECT_EQ("(none)", Shown(m_Root, C2DPoint(25, 20)));
    child.SetVisible(true);

    // Moving an ancestor moves the rectangle only once the widget's position event is notified.
    root.SetPosition(C2DPoint(0, 0));
    EXPECT_EQ(C2DPoint(20, 15), Rects(m_Root)[0].GetPosition());
    // The offset is worked out again here: with the root at the origin the child's own (10, 10)
    // remains.
    root.NotifyPositionChanged();
    EXPECT_EQ(C2DPoint(10, 10), Rects(m_Root)[0].GetPosition());
    EXPECT_EQ("Band 1", Shown(m_Root, C2DPoint(15, 15)));
}

TEST_F(CTooltipTest, ALightWidgetWithoutHostRegistersNothingUntilItMovesWhileHosted)
{
    CTestLightWidget root(C2DSize(100, 60)), child(C2DSize(20, 20));
    child.SetParent(&root, false);
    CTooltip tooltip;
    tooltip.SetText("Later");
    // The call fails for want of a host, yet the tooltip stays tied to the child, as the later
    // move shows.
    EXPECT_FALSE(tooltip.CreateOn(child));
    EXPECT_EQ(-1, tooltip.GetTag());
    root.SetHost(&m_Root, nullptr);
    EXPECT_TRUE(Rects(m_Root).empty());
    // Getting a host does not register anything by itself. This move makes the tooltip try again,
    // now with a view to register on.
    child.SetPosition(C2DPoint(4, 4));
    ASSERT_EQ(1u, Rects(m_Root).size());
    EXPECT_EQ(C2DPoint(4, 4), Rects(m_Root)[0].GetPosition());
    EXPECT_EQ("Later", Shown(m_Root, C2DPoint(5, 5)));
}

TEST_F(CTooltipTest, ADeletedTooltipLeavesNoRectangleAndItsOwnerAnswersNone)
{
    CTestWidget widget;
    Make(widget, C2DPoint(0, 0), C2DSize(20, 20));
    std::unique_ptr<CTooltip> tooltip(new CTooltip(true));
    tooltip->SetText("Gone");
    ASSERT_TRUE(tooltip->CreateOn(widget));
    // Retained so that the owner outlives the tooltip and can still be asked for a text
    // afterwards.
    const id owner = ObjCSend(tooltip->GetOwner(), "retain");
    // The helper returns an array that the caller has to free, hence the unique_ptr to char[].
    std::unique_ptr<char[]> name(Zolva::GUI::Private::MakeClassName("CTooltipBase_COSXTooltipOwner"));
    EXPECT_STREQ(name.get(), object_getClassName(owner));
    void* const data = tooltip.get();
    tooltip.reset();
    EXPECT_TRUE(Rects(widget).empty());
    // Asks the owner directly, as AppKit does when a tooltip is about to show. The user data is
    // the address of the deleted tooltip, so the owner must answer nil without following it.
    const id late = ObjCSend<id, id, NSInteger, NSPoint, void*>(owner, "view:stringForToolTip:point:userData:",
                                                                widget.GetNativeHandle(), 1, NSMakePoint(1, 1), data);
    EXPECT_EQ(nil, late);
    ObjCSend<void>(owner, "release");
}

TEST_F(CTooltipTest, TheFontIsAHeldCloneAndTheColoursAreThePlatformsBlack)
{
    CTooltip tooltip;
    Zolva::Graphics::CFontDescription description;
    description.SetHeight(17);
    Zolva::Graphics::CFont font(description);
    tooltip.SetFont(font);
    // Another address with the same height of 17 shows a copy, so the caller's font need not
    // outlive the tooltip.
    EXPECT_NE(&font, &tooltip.GetFont());
    EXPECT_EQ(17, tooltip.GetFont().GetHeight());
    // The colours are accepted but not kept: both getters answer black whatever was set.
    tooltip.SetBackgroundColor(Zolva::Core::CRGBColor(255, 255, 0));
    tooltip.SetTextColor(Zolva::Core::CRGBColor(1, 2, 3));
    tooltip.SetDelay(500);
    tooltip.SetShowTime(2000);
    tooltip.SetShowOnClick(false);
    EXPECT_EQ(Zolva::Core::CRGBColor(0, 0, 0), tooltip.GetBackgroundColor());
    EXPECT_EQ(Zolva::Core::CRGBColor(0, 0, 0), tooltip.GetTextColor());
}

} // namespace
