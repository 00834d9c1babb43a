/*
 * Checks how a group cell measures its content, sizes and places its children, and owns or
 * releases them. The layout tests build an SGroup from a list of SChild records, may give it a
 * fixed size, run a layout at a chosen origin and compare the result with pixel values worked out
 * by hand. Later tests drive CGroupLayoutCell directly for insertion order, refused additions,
 * ownership and destruction. A group is laid out when Relayout is called or while auto update is
 * on, so the order of the setup calls matters.
 */
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"

#include "LayoutTestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Zolva::Core::Align;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::ELayoutType;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::ILayoutOptions;
using Zolva::Layout::LayoutHorizontal;
using Zolva::Layout::LayoutStack;
using Zolva::Layout::LayoutVertical;
using ZolvaTest::CEventCounter;
using ZolvaTest::NewLeaf;

namespace {

// Passing this flag to AddCell makes the group delete the child; tests that pass 0 keep that duty
// themselves.
const int kOwned = IGroupLayoutCell::kOwned;

// One child of a test group: its size and how its options differ from the defaults.
struct SChild
{
    int width, height;
    // An empty function leaves the defaults. SGroup tests for it before the call, because calling
    // an empty std::function throws.
    std::function<void(ILayoutOptions&)> options;
    bool hidden;
};

SChild Child(int width, int height, std::function<void(ILayoutOptions&)> options = {}, bool hidden = false)
{
    return SChild{width, height, std::move(options), hidden};
}

// The value is captured by copy, so the returned function stays valid after this call ends.
std::function<void(ILayoutOptions&)> Flex(float flex)
{
    return [flex](ILayoutOptions& o) { o.SetFlex(flex); };
}

// A group with owned leaf children, laid out at the given point.
struct SGroup
{
    // Owns the group, which in turn deletes the leaves; the raw pointers in children are for
    // lookup and must not be used once the group is gone.
    std::unique_ptr<CGroupLayoutCell> group;
    std::vector<CGroupLayoutCell*> children;

    // The group starts at 0 x 0 and follows its content until Fixed is called. Hidden cells are
    // added to children too, so the indexes used by Size, Position and At match the order of the
    // list. No layout runs here.
    SGroup(ELayoutType type, int hMargin, int vMargin, int spacing, const std::vector<SChild>& cells)
        : group(new CGroupLayoutCell(0, 0, hMargin, vMargin, spacing, type))
    {
        for (const SChild& cell : cells)
        {
            CGroupLayoutCell* leaf = NewLeaf(cell.width, cell.height);
            CLayoutOptions options;
            if (cell.options)
                cell.options(options);
            // The options record dies with this loop pass; the group works with its own copy.
            group->AddCell(leaf, options, kOwned);
            leaf->SetVisible(!cell.hidden);
            children.push_back(leaf);
        }
    }

    // Fixes the group's size instead of following the content.
    SGroup& Fixed(int width, int height)
    {
        // Both calls are needed: with auto size still on, the next layout would replace the fixed
        // size by the content size. Fixed runs no layout, so Layout has to follow it.
        group->SetFixedSize(C2DSize(width, height));
        group->SetAutoSize(false);
        return *this;
    }

    SGroup& Layout(const C2DPoint& at = C2DPoint(0, 0))
    {
        group->Relayout(at);
        return *this;
    }

    C2DSize Size(int child) const { return children[child]->GetSize(); }
    // Relative to the group's content box, so without the origin and the margins, whereas At
    // includes both.
    C2DPoint Position(int child) const { return children[child]->GetPosition(); }
    C2DPoint At(int child) const { return children[child]->GetLayoutPosition(); }
};

// Sizes are compared as text, such as "42 x 12", so that a failed check prints both in readable
// form.
std::string Text(const C2DSize& size)
{
    return std::to_string(size.GetWidth()) + " x " + std::to_string(size.GetHeight());
}

} // namespace

// Along the main axis sizes, spacing and margins add up, and across it the largest child decides:
// the first row is 5 + 10 + 2 + 20 + 5 = 42 wide and 3 + 6 + 3 = 12 high. A stack takes the
// largest child in both directions and ignores the spacing. An empty row keeps its two horizontal
// margins, an empty column its two vertical ones, and an empty stack has no size at all.
TEST(CGroupLayoutCell, ContentSizeByType)
{
    // An explicit position is measured from the group's edge and replaces the leading margin,
    // while the trailing margin still counts: the row is 40 + 20 + 5 = 65 wide. In the column the
    // child at 30 ends at 34, the next one starts after the spacing at 36, and 36 + 6 + 3 gives
    // 45.
    auto at = [](int h, int v) { return [h, v](ILayoutOptions& o) { o.SetHPosition(h), o.SetVPosition(v); }; };
    const struct
    {
        const char* name;
        ELayoutType type;
        int hMargin, vMargin, spacing;
        // A hidden child adds neither its size nor a second gap: 1 + 10 + 3 + 20 + 1 = 35.
        std::vector<SChild> children;
        C2DSize content;
    } cases[] = {
        {"row", LayoutHorizontal, 5, 3, 2, {Child(10, 4), Child(20, 6)}, {42, 12}},
        {"column", LayoutVertical, 2, 3, 4, {Child(10, 5), Child(6, 7)}, {14, 22}},
        {"empty row", LayoutHorizontal, 5, 3, 2, {}, {10, 0}},
        {"empty column", LayoutVertical, 5, 3, 2, {}, {0, 6}},
        {"empty stack", LayoutStack, 5, 3, 2, {}, {0, 0}},
        {"stack", LayoutStack, 2, 3, 9, {Child(10, 4), Child(6, 9)}, {14, 15}},
        {"hidden child out of sizes and spacing", LayoutHorizontal, 1, 1, 3,
         {Child(10, 4), Child(50, 50, {}, true), Child(20, 6)}, {35, 8}},
        {"row, explicit positions", LayoutHorizontal, 5, 3, 2, {Child(10, 4), Child(20, 6, at(40, 1))}, {65, 10}},
        {"column, explicit positions", LayoutVertical, 5, 3, 2, {Child(10, 4, at(7, 30)), Child(20, 6)},
         {30, 45}},
        {"stack, explicit positions", LayoutStack, 5, 3, 0, {Child(10, 4, at(20, 1)), Child(6, 9)}, {35, 15}},
        {"flexible child counts at its own size", LayoutHorizontal, 0, 0, 0, {Child(10, 4, Flex(1))}, {10, 4}},
    };
    for (const auto& c : cases)
    {
        SGroup g(c.type, c.hMargin, c.vMargin, c.spacing, c.children);
        g.Layout();
        EXPECT_EQ(Text(c.content), Text(g.group->GetContentSize())) << c.name;
        // With auto size on, the group takes exactly its content size.
        EXPECT_EQ(Text(c.content), Text(g.group->GetSize())) << c.name;
    }
}

// The spare space is shared out in whole pixels, the rounding carried from child to child, so the increments
// add up to the spare space; a negative spare space shrinks by the same rule.
TEST(CGroupLayoutCell, FlexSharesSpareSpaceWithCarry)
{
    const struct
    {
        ELayoutType type;
        int extent; // fixed size along the main axis
        std::vector<float> flexes;
        // Extent 45 leaves 5 for two children: 2.5 rounds to 3, and the surplus of 0.5 lowers the
        // next share to 2. Flexes 1, 0 and 3 split a spare 10 into 2.5, 0 and 7.5, hence 3, 0 and
        // 7. Extent 50 is 10 short of the 60 needed, so the children shrink. With all flexes 0 the
        // spare 20 stays unused.
        std::vector<int> increments;
    } cases[] = {
        {LayoutHorizontal, 45, {1, 1}, {3, 2}},
        {LayoutHorizontal, 70, {1, 1, 1}, {3, 4, 3}},
        {LayoutVertical, 70, {1, 1, 1}, {3, 4, 3}},
        {LayoutHorizontal, 50, {1, 1, 1}, {-3, -4, -3}},
        {LayoutHorizontal, 70, {1, 0, 3}, {3, 0, 7}},
        {LayoutHorizontal, 60, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        std::vector<SChild> children;
        for (float flex : c.flexes)
            children.push_back(Child(20, 20, Flex(flex)));
        SGroup g(c.type, 0, 0, 0, children);
        const bool vertical = c.type == LayoutVertical;
        // The extent across the main axis equals the children's 20, so it cannot influence a size
        // or a position.
        g.Fixed(vertical ? 20 : c.extent, vertical ? c.extent : 20).Layout();
        // Running sum of the expected sizes: with no margins or spacing, a child must start
        // exactly where the one before it ends.
        int at = 0;
        for (size_t i = 0; i < c.increments.size(); ++i)
        {
            const C2DSize expected = vertical ? C2DSize(20, 20 + c.increments[i]) : C2DSize(20 + c.increments[i], 20);
            EXPECT_EQ(Text(expected), Text(g.Size(i))) << "extent " << c.extent << ", child " << i;
            EXPECT_EQ(at, vertical ? g.Position(i).GetY() : g.Position(i).GetX()) << "child " << i;
            at += 20 + c.increments[i];
        }
    }
}

// In a stack a flexible child grows from its own size towards the inner area, by its flex divided
// by the largest flex, separately for width and height.
TEST(CGroupLayoutCell, StackFlexFillsTheInnerArea)
{
    SGroup bare(LayoutStack, 0, 0, 0, {Child(10, 10, Flex(1))});
    bare.Fixed(30, 20).Layout();
    EXPECT_EQ(C2DSize(30, 20), bare.Size(0));
    EXPECT_EQ(C2DPoint(0, 0), bare.Position(0));

    // The largest flex fills the area inside the margins; a smaller one takes its share of each dimension.
    SGroup shared(LayoutStack, 2, 3, 0, {Child(10, 10, Flex(2)), Child(10, 4, Flex(1))});
    // The inner area is 30 - 4 by 20 - 6, or 26 x 14. The child with half the largest flex gets
    // half of what it lacks: 10 + 16 / 2 = 18 and 4 + 10 / 2 = 9.
    shared.Fixed(30, 20).Layout();
    EXPECT_EQ(C2DSize(26, 14), shared.Size(0));
    EXPECT_EQ(C2DSize(18, 9), shared.Size(1));
}

// Alignment keeps a child inside the margins: bottom gives 20 - 3 - 6 = 11 in the row, and right
// gives 30 - 2 - 10 = 18 in the stack. Centering rounds down, so a 5 high child in a 10 high row
// lands at 2, even though margins of 4 leave an inner height of only 2.
TEST(CGroupLayoutCell, ChildAlignmentAcrossTheMainAxis)
{
    // The two coordinates differ, so an origin that is left out or added to the wrong axis shows
    // up.
    const C2DPoint origin(100, 50);
    const struct
    {
        ELayoutType type;
        int hMargin, vMargin;
        C2DSize fixed, child;
        EHAlign hAlign;
        EVAlign vAlign;
        C2DPoint at; // relative to the origin
    } cases[] = {
        {LayoutHorizontal, 0, 3, {40, 20}, {10, 6}, HAlignLeft, VAlignBottom, {0, 11}},
        {LayoutHorizontal, 0, 3, {40, 20}, {10, 6}, HAlignLeft, VAlignTop, {0, 3}},
        {LayoutHorizontal, 0, 4, {40, 10}, {10, 5}, HAlignLeft, VAlignCenter, {0, 2}},
        {LayoutVertical, 3, 0, {20, 40}, {6, 10}, HAlignRight, VAlignTop, {11, 0}},
        {LayoutVertical, 4, 0, {10, 40}, {5, 10}, HAlignCenter, VAlignTop, {2, 0}},
        {LayoutStack, 2, 3, {30, 20}, {10, 6}, HAlignRight, VAlignBottom, {18, 11}},
        {LayoutStack, 2, 3, {30, 20}, {10, 6}, HAlignLeft, VAlignTop, {2, 3}},
        {LayoutStack, 2, 3, {30, 21}, {10, 6}, HAlignCenter, VAlignCenter, {10, 7}},
    };
    for (const auto& c : cases)
    {
        // Local copies let the lambda capture two enum values instead of the whole case.
        const EHAlign hAlign = c.hAlign;
        const EVAlign vAlign = c.vAlign;
        auto align = [=](ILayoutOptions& o) { o.SetHAlign(hAlign), o.SetVAlign(vAlign); };
        SGroup g(c.type, c.hMargin, c.vMargin, 0, {Child(c.child.GetWidth(), c.child.GetHeight(), align)});
        g.Fixed(c.fixed.GetWidth(), c.fixed.GetHeight()).Layout(origin);
        // The expected offset already contains the margin, so only the origin is added. The last
        // check takes the margin off again, which may give a negative position: 2 - 4 = -2 for the
        // centered row.
        const C2DPoint at(origin.GetX() + c.at.GetX(), origin.GetY() + c.at.GetY());
        EXPECT_EQ(at.GetX(), g.At(0).GetX()) << "case " << (&c - cases);
        EXPECT_EQ(at.GetY(), g.At(0).GetY()) << "case " << (&c - cases);
        // The position reported is relative to the group's content box.
        EXPECT_EQ(C2DPoint(c.at.GetX() - c.hMargin, c.at.GetY() - c.vMargin), g.Position(0));
    }
}

// The internal alignment moves the whole run of children when the group is larger than its content.
TEST(CGroupLayoutCell, InternalAlignmentShiftsTheContent)
{
    const struct
    {
        EHAlign align;
        // The content is 2 + 10 + 1 + 10 + 2 = 25 wide and leaves 22 of the 47: centering moves
        // the run by 11, right alignment by 22.
        int firstX;
    } cases[] = {{HAlignLeft, 2}, {HAlignCenter, 2 + 11}, {HAlignRight, 2 + 22}};
    for (const auto& c : cases)
    {
        SGroup g(LayoutHorizontal, 2, 0, 1, {Child(10, 5), Child(10, 5)});
        g.group->SetHAlign(c.align);
        g.Fixed(47, 5).Layout();
        EXPECT_EQ(c.firstX, g.At(0).GetX()) << c.align;
        // The step between the children, 10 of width and 1 of spacing, does not depend on the
        // alignment.
        EXPECT_EQ(c.firstX + 11, g.At(1).GetX()) << c.align;
    }
}

// The second child sits 40 from the group's edge, at 140, and the third continues from there: 140
// + 10 + 2 = 152. The gap before the second child counts in the width, 52 + 10 + 5 = 67.
TEST(CGroupLayoutCell, ExplicitPositionRestartsTheRun)
{
    SGroup g(LayoutHorizontal, 5, 0, 2, {Child(10, 4), Child(10, 4, [](ILayoutOptions& o) { o.SetHPosition(40); }),
                                          Child(10, 4)});
    g.Layout(C2DPoint(100, 0));
    EXPECT_EQ(105, g.At(0).GetX());
    EXPECT_EQ(140, g.At(1).GetX());
    EXPECT_EQ(152, g.At(2).GetX());
    EXPECT_EQ(67, g.group->GetSize().GetWidth());
}

// A ratio is taken of the area inside the margins. Counting such a child in the content would make
// an automatically sized group and the child depend on each other.
TEST(CGroupLayoutCell, RatiosSizeByTheInnerAreaAndStayOutOfTheContent)
{
    SGroup g(LayoutHorizontal, 5, 2, 0,
             {Child(10, 4, [](ILayoutOptions& o) { o.SetWidthRatio(0.5f), o.SetHeightRatio(0.5f); }), Child(10, 4)});
    g.Layout();
    // The ratio child counts as 0 wide (its minimum), 0 high, so the content is the other child's.
    EXPECT_EQ(C2DSize(20, 8), g.group->GetSize());
    // The inner area is 20 - 10 by 8 - 4, and half of it is 5 x 2.
    EXPECT_EQ(C2DSize(5, 2), g.Size(0));
    g.Fixed(45, 24).Layout();
    // Half of the inner 35 x 20 is 17.5 x 10, cut to 17 x 10. The next child starts after those 17
    // pixels, so a ratio child takes room in the run although it is left out of the content.
    EXPECT_EQ(C2DSize(17, 10), g.Size(0));
    EXPECT_EQ(5 + 17, g.At(1).GetX());
}

TEST(CGroupLayoutCell, ReflowWrapsIntoLines)
{
    // Limit 30: widths 20, 20, 5 give the lines [20] and [20, 5]; the lines are vm apart.
    SGroup g(LayoutHorizontal, 0, 2, 0, {Child(20, 4), Child(20, 6), Child(5, 3)});
    g.group->SetReflow(true);
    // The height of 0 has no effect, because only the width stops following the content.
    g.group->SetFixedSize(C2DSize(30, 0));
    g.group->SetAutoWidth(false);
    g.Layout(C2DPoint(10, 10));
    EXPECT_EQ(C2DSize(30, 4 + 2 + 6 + 4), g.group->GetSize());
    // The content is as wide as the longest line, 20 + 5, not as wide as the limit.
    EXPECT_EQ(C2DSize(25, 16), g.group->GetContentSize());
    EXPECT_EQ(C2DPoint(10, 12), g.At(0));
    // The second line starts at 10 + 2 + 4 + 2: origin, top margin, first line and the gap between
    // the lines.
    EXPECT_EQ(C2DPoint(10, 18), g.At(1));
    EXPECT_EQ(C2DPoint(30, 19), g.At(2)); // centered in the 6 high line
    EXPECT_EQ(C2DPoint(20, 7), g.Position(2));
}

// Flex and alignment apply within each line; a vertical group wraps into columns hm apart.
TEST(CGroupLayoutCell, ReflowAppliesFlexPerLineAndMirrorsForColumns)
{
    // Lines [20 flex] and [15, 5 flex]: each flexible child takes its own line's spare space.
    SGroup rows(LayoutHorizontal, 0, 0, 0, {Child(20, 4, Flex(1)), Child(15, 4), Child(5, 4, Flex(1))});
    rows.group->SetReflow(true);
    // 20 + 15 exceeds 30, so the line breaks before the second child. Both lines have 10 to spare:
    // 20 grows to 30 and 5 to 15, while the child without flex keeps its size.
    rows.Fixed(30, 8).Layout();
    EXPECT_EQ(C2DSize(30, 4), rows.Size(0));
    EXPECT_EQ(C2DSize(15, 4), rows.Size(1));
    EXPECT_EQ(C2DSize(15, 4), rows.Size(2));
    EXPECT_EQ(C2DPoint(0, 0), rows.At(0));
    EXPECT_EQ(C2DPoint(0, 4), rows.At(1));
    EXPECT_EQ(C2DPoint(15, 4), rows.At(2));

    SGroup columns(LayoutVertical, 3, 0, 1, {Child(4, 10), Child(6, 10), Child(5, 10)});
    columns.group->SetReflow(true);
    // 10 + 1 + 10 equals the limit of 21, and a run that fits exactly is not broken; the third
    // child starts a new column.
    columns.group->SetFixedSize(C2DSize(0, 21));
    columns.group->SetAutoHeight(false);
    columns.Layout();
    EXPECT_EQ(C2DSize(3 + 6 + 3 + 5 + 3, 21), columns.group->GetSize());
    EXPECT_EQ(C2DPoint(4, 0), columns.At(0)); // centered in the 6 wide column
    EXPECT_EQ(C2DPoint(3, 11), columns.At(1));
    EXPECT_EQ(C2DPoint(12, 0), columns.At(2));
}

// Hiding takes the first child out of the run, so the second moves from 60 to the group's origin
// at 50; showing it again restores 60.
TEST(CGroupLayoutCell, HiddenChildGoesToTheOriginAndHidingReLaysOutTheParent)
{
    SGroup g(LayoutHorizontal, 0, 0, 0, {Child(10, 10), Child(10, 10)});
    g.Fixed(40, 10);
    g.group->SetAutoUpdate(true);
    g.group->Relayout(C2DPoint(50, 0));
    EXPECT_EQ(C2DPoint(60, 0), g.At(1));
    CEventCounter moved(g.children[1]->GetPositionChangedEvent());
    // The group's size does not change (it is fixed), yet hiding re-arranges it.
    g.children[0]->SetVisible(false);
    EXPECT_EQ(C2DPoint(50, 0), g.At(1));
    EXPECT_EQ(C2DPoint(0, 0), g.Position(1));
    EXPECT_EQ(1, moved.Take());
    // The hidden child is put at the absolute point (0, 0), not at the group's origin (50, 0).
    EXPECT_EQ(C2DPoint(0, 0), g.At(0));
    g.children[0]->SetVisible(true);
    EXPECT_EQ(C2DPoint(60, 0), g.At(1));
}

// Adding a child marks the group dirty but leaves its size alone until a layout runs. Switching
// auto update on reaches the children as well and makes up for the pending layout at once: 10 + 5
// = 15 wide, with the 5 high child centered at 2.5, cut to 2.
TEST(CGroupLayoutCell, InvalidateWaitsForAutoUpdate)
{
    SGroup g(LayoutHorizontal, 0, 0, 0, {Child(10, 10)});
    g.Layout();
    CGroupLayoutCell* added = NewLeaf(5, 5);
    g.group->AddCell(added, CLayoutOptions(), kOwned);
    EXPECT_TRUE(g.group->IsDirty());
    EXPECT_EQ(C2DSize(10, 10), g.group->GetSize());
    g.group->SetAutoUpdate(true);
    EXPECT_TRUE(added->IsAutoUpdate());
    EXPECT_FALSE(g.group->IsDirty());
    EXPECT_EQ(C2DSize(15, 10), g.group->GetSize());
    EXPECT_EQ(C2DPoint(10, 2), added->GetLayoutPosition());
}

// A change of a child's options (through the copy the group returned) lays the group out again.
TEST(CGroupLayoutCell, OptionChangesReLayOutTheGroup)
{
    CGroupLayoutCell group(30, 10, 0, 0, 0, LayoutHorizontal);
    // With auto size the group would shrink to its content and leave no spare 20 pixels for the
    // flex.
    group.SetAutoSize(false);
    CGroupLayoutCell* leaf = NewLeaf(10, 10);
    CLayoutOptions given;
    ILayoutOptions* stored = group.AddCell(leaf, given, kOwned);
    ASSERT_NE(nullptr, stored);
    EXPECT_NE(static_cast<ILayoutOptions*>(&given), stored);
    group.SetAutoUpdate(true);
    EXPECT_EQ(C2DSize(10, 10), leaf->GetSize());
    stored->SetFlex(1.0f);
    EXPECT_EQ(C2DSize(30, 10), leaf->GetSize());
    given.SetFlex(0.0f); // the caller's record is not the group's
    EXPECT_EQ(1.0f, stored->GetFlex());
}

// The insertion cell is the one after which the next child goes, and null stands for the front. A
// newly added child becomes the insertion cell, so children added in a row keep their order: d
// goes after a, then e after d.
TEST(CGroupLayoutCell, InsertionPointOrdersTheChildren)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
    // The widths are distinct powers of two, so a child's position tells exactly which children
    // stand before it: 13 is 4 + 1 + 8.
    auto add = [&](int width) {
        CGroupLayoutCell* leaf = NewLeaf(width, 1);
        group.AddCell(leaf, CLayoutOptions(), kOwned);
        return leaf;
    };
    EXPECT_EQ(nullptr, group.GetInsertionCell());
    CGroupLayoutCell* a = add(1);
    CGroupLayoutCell* b = add(2);
    EXPECT_EQ(b, group.GetInsertionCell());
    group.SetInsertionPoint(nullptr);
    EXPECT_EQ(nullptr, group.GetInsertionCell());
    CGroupLayoutCell* c = add(4);
    EXPECT_EQ(c, group.GetInsertionCell());
    group.SetInsertionPoint(a);
    CGroupLayoutCell* d = add(8);
    CGroupLayoutCell* e = add(16);
    group.Relayout(C2DPoint(0, 0));
    // Order c, a, d, e, b.
    EXPECT_EQ(0, c->GetPosition().GetX());
    EXPECT_EQ(4, a->GetPosition().GetX());
    EXPECT_EQ(5, d->GetPosition().GetX());
    EXPECT_EQ(13, e->GetPosition().GetX());
    EXPECT_EQ(29, b->GetPosition().GetX());

    CGroupLayoutCell stranger(0, 0, 0, 0, 0, LayoutHorizontal);
    // A cell that is not a child resets the point to the end, behind the last child b.
    group.SetInsertionPoint(&stranger);
    EXPECT_EQ(b, group.GetInsertionCell());
    group.SetInsertionPoint(a);
    // The stranger lives on the stack, so it must not be deleted although deletion is requested.
    group.RemoveCell(&stranger, true); // not a child: only the insertion point returns to the end
    EXPECT_EQ(b, group.GetInsertionCell());
}

// A cell is in one tree once: adding a null cell, a cell that has a parent, the group itself or an ancestor is
// refused.
TEST(CGroupLayoutCell, AddCellRefusesCellsThatWouldBreakTheTree)
{
    CGroupLayoutCell top(0, 0, 0, 0, 0, LayoutHorizontal);
    CGroupLayoutCell* middle = new CGroupLayoutCell(0, 0, 0, 0, 0, LayoutHorizontal);
    ASSERT_NE(nullptr, top.AddCell(middle, CLayoutOptions(), kOwned));
    CGroupLayoutCell* leaf = NewLeaf(1, 1);
    ASSERT_NE(nullptr, middle->AddCell(leaf, CLayoutOptions(), kOwned));
    CGroupLayoutCell other(0, 0, 0, 0, 0, LayoutVertical);
    EXPECT_EQ(nullptr, other.AddCell(nullptr, CLayoutOptions(), kOwned));
    // The refused call must not take ownership either: leaf still belongs to middle and would
    // otherwise be deleted twice.
    EXPECT_EQ(nullptr, other.AddCell(leaf, CLayoutOptions(), kOwned));
    // A group that held itself or an ancestor would close a loop in the tree, and a walk through
    // the children would not end.
    EXPECT_EQ(nullptr, middle->AddCell(middle, CLayoutOptions(), 0));
    EXPECT_EQ(nullptr, middle->AddCell(&top, CLayoutOptions(), 0));
    EXPECT_EQ(middle, leaf->GetParent());
    EXPECT_EQ(&top, middle->GetParent());
}

// Removal clears the child's parent; an owned child is deleted only when asked, and a removed child is not
// deleted again by the group.
TEST(CGroupLayoutCell, RemovalHandsBackOrDeletesTheChild)
{
    // Counts the destroyed leaves and outlives the block, so it can be checked after the group
    // itself is gone.
    int destroyed = 0;
    {
        CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
        auto* deleted = new ZolvaTest::CDestroyCountingLeaf(1, 1, destroyed);
        auto* handedBack = new ZolvaTest::CDestroyCountingLeaf(1, 1, destroyed);
        auto* unowned = new ZolvaTest::CDestroyCountingLeaf(1, 1, destroyed);
        group.AddCell(deleted, CLayoutOptions(), kOwned);
        group.AddCell(handedBack, CLayoutOptions(), kOwned);
        group.AddCell(unowned, CLayoutOptions(), 0);
        group.RemoveCell(handedBack, false);
        EXPECT_FALSE(handedBack->HasParent());
        EXPECT_EQ(0, destroyed);
        // The request to delete has no effect on a child added without ownership, which remains
        // the test's to delete.
        group.RemoveCell(unowned, true);
        EXPECT_FALSE(unowned->HasParent());
        EXPECT_EQ(0, destroyed);
        group.RemoveCell(deleted, true);
        EXPECT_EQ(1, destroyed);
        delete handedBack;
        delete unowned;
        EXPECT_EQ(3, destroyed);
    }
    EXPECT_EQ(3, destroyed);
}

TEST(CGroupLayoutCell, RemoveAllCellsEmptiesSubtreesKeepingUnownedChildren)
{
    CGroupLayoutCell top(0, 0, 1, 1, 0, LayoutHorizontal);
    std::unique_ptr<CGroupLayoutCell> kept(new CGroupLayoutCell(0, 0, 0, 0, 0, LayoutHorizontal));
    CGroupLayoutCell* grandchild = NewLeaf(10, 10);
    kept->AddCell(grandchild, CLayoutOptions(), kOwned);
    top.AddCell(kept.get(), CLayoutOptions(), 0);
    top.AddCell(NewLeaf(5, 5), CLayoutOptions(), kOwned);
    top.Relayout(C2DPoint(0, 0));
    // 1 + 10 + 5 + 1 wide and 1 + 10 + 1 high.
    EXPECT_EQ(C2DSize(17, 12), top.GetSize());
    top.RemoveAllCells();
    EXPECT_FALSE(kept->HasParent());
    kept->Relayout(C2DPoint(0, 0));
    // The unowned group survives, but clearing top has emptied it as well: its grandchild is gone,
    // and without margins nothing is left to measure.
    EXPECT_EQ(C2DSize(0, 0), kept->GetSize());
    top.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(2, 0), top.GetSize());
    EXPECT_EQ(nullptr, top.GetInsertionCell());
}

// Destroying a group deletes its owned children and releases the others, which can then be deleted on their own.
TEST(CGroupLayoutCell, DestructionReleasesUnownedChildren)
{
    std::unique_ptr<CGroupLayoutCell> kept(NewLeaf(3, 3));
    {
        CGroupLayoutCell group(0, 0, 0, 0, 0, LayoutHorizontal);
        group.SetAutoUpdate(true);
        group.AddCell(kept.get(), CLayoutOptions(), 0);
        CGroupLayoutCell* inner = new CGroupLayoutCell(0, 0, 0, 0, 0, LayoutVertical);
        group.AddCell(inner, CLayoutOptions(), kOwned);
        // Added once inner is in the group, so the destruction has to reach two levels down.
        inner->AddCell(NewLeaf(1, 1), CLayoutOptions(), kOwned);
    }
    EXPECT_FALSE(kept->HasParent());
    EXPECT_EQ(nullptr, kept->GetParent());
}

// During an auto-updating re-layout the children's events are held back: each child's size and position
// events run once, after the child has its final size and place.
TEST(CGroupLayoutCell, ReLayoutNotifiesEachChildOnceAtTheEnd)
{
    SGroup g(LayoutHorizontal, 0, 0, 0, {Child(10, 10, Flex(1)), Child(10, 10)});
    g.Fixed(40, 10);
    g.group->SetAutoUpdate(true);
    // Switching auto update on has already laid the group out, and the flexible child took the
    // spare 20.
    ASSERT_EQ(C2DSize(30, 10), g.Size(0));
    CEventCounter sizes(g.children[0]->GetSizeEvent());
    CEventCounter moves(g.children[1]->GetPositionChangedEvent());
    C2DPoint seen;
    // Records the position as a listener sees it: an event sent before the final placement would
    // still show the old x of 30.
    ZolvaTest::CFunctionCommand look([&] { seen = g.children[1]->GetPosition(); });
    g.children[1]->GetPositionChangedEvent().AddListener(look);
    g.group->SetFixedSize(C2DSize(50, 10));
    EXPECT_EQ(C2DSize(40, 10), g.Size(0));
    EXPECT_EQ(1, sizes.Take());
    EXPECT_EQ(1, moves.Take());
    EXPECT_EQ(C2DPoint(40, 0), seen);
    // The command is declared after the group and so destroyed before it; it has to leave the
    // event first.
    g.children[1]->GetPositionChangedEvent().RemoveListener(&look);
}
