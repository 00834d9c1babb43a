/*
 * Lays children out in a row, a column or a stack, or in a row or column that wraps into several
 * lines. Measuring runs first: ComputeContentSize finds the space the visible children need, and
 * the base class derives the group's size from it. Arrange then works from that size: it applies
 * the ratios, shares out the spare space by flex, and places the children. The content size is
 * shared state between these steps, so each step that resizes children measures again before the
 * next one reads it.
 */
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"

#include "Zolva/Graphics/Layout/CFlexCarry.h"
#include "Zolva/Graphics/Layout/CHeldNotifications.h"
#include "Zolva/Graphics/Layout/LayoutAlignment.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Zolva {
namespace Layout {

using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

// A row and a column are mirror images: the main axis runs along the children (x in a row, y in a column), the
// cross axis across them.
struct CGroupLayoutCell::SAxes
{
    // True for a column, where the main axis is y. The sizing and placing code is written once in
    // main and cross terms and turned back into x and y here: Size(100, 20) is 100 x 20 in a row
    // and 20 x 100 in a column.
    bool m_Vertical;

    int Main(const C2DSize& size) const { return m_Vertical ? size.GetHeight() : size.GetWidth(); }
    int Cross(const C2DSize& size) const { return m_Vertical ? size.GetWidth() : size.GetHeight(); }
    int Main(const C2DPoint& point) const { return m_Vertical ? point.GetY() : point.GetX(); }
    int Cross(const C2DPoint& point) const { return m_Vertical ? point.GetX() : point.GetY(); }
    C2DSize Size(int main, int cross) const { return m_Vertical ? C2DSize(cross, main) : C2DSize(main, cross); }
    C2DPoint Point(int main, int cross) const { return m_Vertical ? C2DPoint(cross, main) : C2DPoint(main, cross); }
    bool IsMainPositionSet(const ILayoutOptions& o) const
    {
        return m_Vertical ? o.IsVPositionSet() : o.IsHPositionSet();
    }
    int MainPosition(const ILayoutOptions& o) const { return m_Vertical ? o.GetVPosition() : o.GetHPosition(); }
    bool IsCrossPositionSet(const ILayoutOptions& o) const
    {
        return m_Vertical ? o.IsHPositionSet() : o.IsVPositionSet();
    }
    int CrossPosition(const ILayoutOptions& o) const { return m_Vertical ? o.GetHPosition() : o.GetVPosition(); }
    int CrossAlign(const ILayoutOptions& o) const
    {
        // The horizontal and vertical alignments have different enum types, so both are brought to
        // int to share one return type.
        return m_Vertical ? static_cast<int>(o.GetHAlign()) : static_cast<int>(o.GetVAlign());
    }
};

CGroupLayoutCell::CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type)
    : CGroupLayoutCell(C2DSize(width, height), hMargin, vMargin, spacing, type)
{
}

// The base is constructed before m_Cells, so the invalidate command handed to the list already
// exists.
CGroupLayoutCell::CGroupLayoutCell(const C2DSize& fixedSize, int hMargin, int vMargin, int spacing, ELayoutType type)
    : CBaseGroupLayoutCell(fixedSize, hMargin, vMargin), m_Cells(*this, GetInvalidateCommand()), m_Spacing(spacing),
      m_LayoutType(type), m_Reflow(false)
{
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    // Done in the destructor body, while the list and the base's invalidate command that it was
    // given are still alive.
    m_Cells.Release();
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const ILayoutOptions& options, int ownership)
{
    // A refused cell leaves the list and the dirty state untouched, and the caller gets null
    // instead of options.
    if (!m_Cells.CanAdd(cell))
        return nullptr;
    CLayoutCellEntry& entry = m_Cells.Add(cell, options, ownership);
    Invalidate();
    return &entry.GetOptions();
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    if (m_Cells.Remove(cell, deleteOwned))
        Invalidate();
}

void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* cell)
{
    m_Cells.SetInsertionPoint(cell);
}

ILayoutCell* CGroupLayoutCell::GetInsertionCell() const
{
    return m_Cells.GetInsertionCell();
}

void CGroupLayoutCell::RemoveAllCells()
{
    m_Cells.RemoveAll();
    Invalidate();
}

void CGroupLayoutCell::SetAutoUpdate(bool on)
{
    m_Cells.SetAutoUpdate(on);
    CBaseGroupLayoutCell::SetAutoUpdate(on);
}

bool CGroupLayoutCell::EnableNotifications(bool on)
{
    m_Cells.EnableNotifications(on);
    // The result is the group's own; the call on the children reports nothing back to the caller.
    return CBaseGroupLayoutCell::EnableNotifications(on);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    ChangeSetting(m_Spacing, spacing);
}

void CGroupLayoutCell::SetLayoutType(ELayoutType type)
{
    ChangeSetting(m_LayoutType, type);
}

void CGroupLayoutCell::SetReflow(bool reflow)
{
    ChangeSetting(m_Reflow, reflow);
}

void CGroupLayoutCell::ComputeContentSize(bool update)
{
    // A stack is dealt with before the reflow flag is looked at, so the flag has no effect on its
    // content size.
    if (m_LayoutType == LayoutStack)
    {
        ComputeStackContentSize(update);
        return;
    }
    const SAxes axes = {m_LayoutType == LayoutVertical};
    if (m_Reflow)
        ComputeReflowContentSize(axes, update);
    else
        ComputeLineContentSize(axes, update);
}

// Runs one position along the main axis and keeps the largest cross need. A row with margins 5 and
// 3, spacing 4 and children of 20 x 10 and 30 x 12 runs 5, 29, 63, drops the last spacing to 59
// and adds the far margin: 64 x 18. Without visible children the main size is the two margins and
// the cross size 0.
void CGroupLayoutCell::ComputeLineContentSize(const SAxes& axes, bool update)
{
    const int mainMargin = axes.Main(C2DSize(GetHMargin(), GetVMargin()));
    const int crossMargin = axes.Cross(C2DSize(GetHMargin(), GetVMargin()));
    int main = mainMargin;
    int cross = 0;
    bool counted = false;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
    {
        if (!entry.GetCell()->IsVisible())
            continue;
        const C2DSize size = GetCellSize(entry, update);
        const ILayoutOptions& options = entry.GetOptions();
        // A set position replaces the running one, and the children after it carry on from its
        // end.
        main = (axes.IsMainPositionSet(options) ? axes.MainPosition(options) : main) + axes.Main(size) + m_Spacing;
        // A set cross position takes the place of the near margin, while the far one stays: size
        // 10 with margin 3 needs 16, but 21 at position 8.
        const int crossTerm = axes.IsCrossPositionSet(options)
                                  ? axes.Cross(size) + crossMargin + axes.CrossPosition(options)
                                  : axes.Cross(size) + 2 * crossMargin;
        cross = std::max(cross, crossTerm);
        counted = true;
    }
    if (counted)
        main -= m_Spacing;
    main += mainMargin;
    SetContentSize(axes.Size(main, cross));
}

// Breaks the children into lines greedily and adds up the lines' cross sizes. With limit 100,
// spacing 5 and a row of children 40, 50 and 30 wide, x goes 45, 100, and 100 + 30 no longer fits,
// so the third opens a second line. If they are 10, 12 and 8 high with a vertical margin of 3, the
// height is 12 + 3 + 8 + 2 * 3 = 29.
void CGroupLayoutCell::ComputeReflowContentSize(const SAxes& axes, bool update)
{
    const int mainMargin = axes.Main(C2DSize(GetHMargin(), GetVMargin()));
    const int crossMargin = axes.Cross(C2DSize(GetHMargin(), GetVMargin()));
    const bool automatic = axes.m_Vertical ? IsAutoHeight() : IsAutoWidth();
    const bool locked = axes.m_Vertical ? IsHeightLocked() : IsWidthLocked();
    int limit = axes.Main(GetFixedSize());
    // An automatic or locked main dimension does not follow the fixed size, so the lines break at
    // the maximum, or at the current size when the maximum is negative, that is, not set.
    if (automatic || locked)
        limit = axes.Main(GetMaxSize()) >= 0 ? axes.Main(GetMaxSize()) : axes.Main(GetSize());
    limit -= 2 * mainMargin;

    int x = 0;
    int lineCross = 0;
    int lineCount = 0;
    int main = 0;
    int cross = 0;
    bool first = true;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
    {
        if (!entry.GetCell()->IsVisible())
            continue;
        const C2DSize size = GetCellSize(entry, update);
        const ILayoutOptions& options = entry.GetOptions();
        const int w = axes.Main(size);
        const bool positioned = axes.IsMainPositionSet(options);
        // The first visible child opens a line whatever its size, and so a child longer than the
        // limit still gets a line. The test adds w to the running x even when the child has a set
        // position; PlaceReflow tests the same way.
        if (first || x + w > limit)
        {
            main = std::max(main, x);
            // The line just finished is added with the gap that follows it; for the first child
            // there is no such line, and nothing is added.
            cross += lineCross + (lineCount > 0 ? crossMargin : 0);
            x = w + (positioned ? axes.MainPosition(options) : 0);
            lineCross = 0;
            lineCount = 0;
            first = false;
        }
        else
        {
            x = positioned ? w + axes.MainPosition(options) : x + w;
        }
        x += m_Spacing;
        ++lineCount;
        const int crossTerm = axes.IsCrossPositionSet(options)
                                  ? axes.Cross(size) + axes.CrossPosition(options) + crossMargin
                                  : axes.Cross(size);
        lineCross = std::max(lineCross, crossTerm);
    }
    if (lineCount > 0)
        x -= m_Spacing;
    main = std::max(main, x) + 2 * mainMargin;
    cross += lineCross + 2 * crossMargin;
    SetContentSize(axes.Size(main, cross));
}

// The children lie over one another, so each dimension is the largest single need. With margin 4,
// a child 50 wide needs 58, or 64 at position 10, where the position stands in for the left
// margin. Without visible children the result is 0 x 0, margins included.
void CGroupLayoutCell::ComputeStackContentSize(bool update)
{
    const int hMargin = GetHMargin();
    const int vMargin = GetVMargin();
    int width = 0;
    int height = 0;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
    {
        if (!entry.GetCell()->IsVisible())
            continue;
        const C2DSize size = GetCellSize(entry, update);
        const ILayoutOptions& options = entry.GetOptions();
        width = std::max(width, size.GetWidth() +
                                    (options.IsHPositionSet() ? options.GetHPosition() + hMargin : 2 * hMargin));
        height = std::max(height, size.GetHeight() +
                                      (options.IsVPositionSet() ? options.GetVPosition() + vMargin : 2 * vMargin));
    }
    SetContentSize(C2DSize(width, height));
}

void CGroupLayoutCell::Arrange(const C2DPoint& layoutPosition, const C2DPoint& position)
{
    const C2DPoint origin = StartArrangement(layoutPosition, position);
    // Turns a layout position into one counted from the inner corner of the margins: with origin
    // (100, 50) and margins 10 and 5, a child at (130, 55) reports (20, 0).
    const C2DVector shift(-origin.GetX() - GetHMargin(), -origin.GetY() - GetVMargin());
    // The children, hidden ones too, are held before ratios or flex resize any of them, and held
    // lives until the last one is placed.
    CHeldNotifications held;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
        held.Hold(entry.GetCell());

    // Ratios come first, because flex shares out what they leave. A total of 0 would be a divisor
    // in ApplyFlex, and with reflow the flex is applied inside each line by PlaceReflow's
    // temporary groups.
    const float total = ApplyRatios();
    if (total != 0.0f && !m_Reflow)
        ApplyFlex(total);

    const SAxes axes = {m_LayoutType == LayoutVertical};
    if (m_LayoutType == LayoutStack)
        PlaceStack(origin, shift);
    else if (m_Reflow)
        PlaceReflow(axes, origin, shift);
    else
        PlaceLine(axes, origin, shift);
}

float CGroupLayoutCell::ApplyRatios()
{
    const C2DSize size = GetSize();
    const int innerWidth = size.GetWidth() - 2 * GetHMargin();
    const int innerHeight = size.GetHeight() - 2 * GetVMargin();
    float total = 0.0f;
    bool sized = false;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
    {
        ILayoutCell* cell = entry.GetCell();
        if (!cell->IsVisible())
            continue;
        const ILayoutOptions& options = entry.GetOptions();
        // Children in a line compete for the same spare space, so their flex adds up; in a stack
        // each has the whole area to itself, so the greatest flex is the measure for the others.
        total = m_LayoutType == LayoutStack ? std::max(total, options.GetFlex()) : total + options.GetFlex();
        const C2DSize current = cell->GetSize();
        C2DSize wanted = current;
        // The ratio is taken of the size within the margins and cut to whole pixels: a group 210
        // wide with margin 5 gives a child at 0.25 a width of 50. Spacing is not deducted.
        if (options.GetWidthRatio() >= 0.0f)
            wanted.SetWidth(static_cast<int>(innerWidth * options.GetWidthRatio()));
        if (options.GetHeightRatio() >= 0.0f)
            wanted.SetHeight(static_cast<int>(innerHeight * options.GetHeightRatio()));
        if (wanted != current)
        {
            cell->SetSize(wanted);
            sized = true;
        }
    }
    // Measured without update, since an update would count the children sized by ratio at their
    // minimum again and ApplyFlex would see too much spare space.
    if (sized)
        ComputeContentSize(false);
    return total;
}

void CGroupLayoutCell::ApplyFlex(float total)
{
    const C2DSize size = GetSize();
    bool sized = false;
    if (m_LayoutType == LayoutStack)
    {
        const int innerWidth = size.GetWidth() - 2 * GetHMargin();
        const int innerHeight = size.GetHeight() - 2 * GetVMargin();
        for (CLayoutCellEntry& entry : m_Cells.GetEntries())
        {
            ILayoutCell* cell = entry.GetCell();
            const float flex = entry.GetOptions().GetFlex();
            if (!cell->IsVisible() || flex == 0.0f)
                continue;
            const C2DSize current = cell->GetSize();
            const int w = current.GetWidth();
            const int h = current.GetHeight();
            // Each child covers flex / total of the distance to the inner size: 40 wide in 100
            // with flex 1 of 2 becomes 70, and with flex 2 it fills the 100. A child larger than
            // the area shrinks by the same rule.
            cell->SetSize(C2DSize(w + CFlexCarry::Round(static_cast<double>(innerWidth - w) * flex / total),
                                  h + CFlexCarry::Round(static_cast<double>(innerHeight - h) * flex / total)));
            sized = true;
        }
    }
    else
    {
        const SAxes axes = {m_LayoutType == LayoutVertical};
        // Negative when the content is longer than the group; the flexible children then shrink.
        const int spare = axes.Main(size) - axes.Main(GetContentSize());
        if (spare == 0)
            return;
        const double unit = static_cast<double>(spare) / total;
        CFlexCarry carry;
        for (CLayoutCellEntry& entry : m_Cells.GetEntries())
        {
            ILayoutCell* cell = entry.GetCell();
            const float flex = entry.GetOptions().GetFlex();
            if (!cell->IsVisible() || flex == 0.0f)
                continue;
            // The carry keeps the sum exact: 10 spare pixels over three children of flex 1 are
            // shares of 3.33 each and come out as 3, 4 and 3.
            const int pixels = carry.Next(flex * unit);
            const C2DSize current = cell->GetSize();
            cell->SetSize(axes.Size(axes.Main(current) + pixels, axes.Cross(current)));
            sized = true;
        }
    }
    // PlaceLine aligns by the content size; with the old one it would shift the line by space that
    // flex has already used up.
    if (sized)
        ComputeContentSize(false);
}

namespace {

std::pair<C2DPoint, C2DPoint> Shifted(const C2DPoint& at, const C2DVector& shift)
{
    C2DPoint relative = at;
    relative += shift;
    return std::make_pair(at, relative);
}

} // namespace

void CGroupLayoutCell::PlaceLine(const SAxes& axes, const C2DPoint& origin, const C2DVector& shift)
{
    const C2DSize size = GetSize();
    const int mainMargin = axes.Main(C2DSize(GetHMargin(), GetVMargin()));
    const int crossMargin = axes.Cross(C2DSize(GetHMargin(), GetVMargin()));
    const int internalAlign = axes.m_Vertical ? static_cast<int>(GetVAlign()) : static_cast<int>(GetHAlign());
    // The group's own alignment moves the line as a whole, by way of its starting point; the
    // children's alignment acts on the cross axis only.
    int main = axes.Main(origin) + mainMargin +
               AlignShift(internalAlign, axes.Main(size), axes.Main(GetContentSize()));
    ArrangeCells(m_Cells, [&](CLayoutCellEntry& entry, const C2DSize& cellSize) {
        const ILayoutOptions& options = entry.GetOptions();
        // Set positions count from the origin, without margin or alignment shift. With origin 100,
        // margin 5, spacing 4 and no shift, children 20 and 30 wide start at 105 and 129; with
        // position 50 the second starts at 150 and the next at 184.
        const int mainAt = axes.IsMainPositionSet(options) ? axes.Main(origin) + axes.MainPosition(options) : main;
        const int crossAt = axes.IsCrossPositionSet(options)
                                ? axes.Cross(origin) + axes.CrossPosition(options)
                                : AlignIn(axes.CrossAlign(options), axes.Cross(origin), axes.Cross(size),
                                          axes.Cross(cellSize), crossMargin);
        main = mainAt + axes.Main(cellSize) + m_Spacing;
        return Shifted(axes.Point(mainAt, crossAt), shift);
    });
}

// Each child is placed on its own, with no running position. Its own options decide the alignment
// in both dimensions; the group's alignment is not consulted.
void CGroupLayoutCell::PlaceStack(const C2DPoint& origin, const C2DVector& shift)
{
    const C2DSize size = GetSize();
    ArrangeCells(m_Cells, [&](CLayoutCellEntry& entry, const C2DSize& cellSize) {
        const ILayoutOptions& options = entry.GetOptions();
        const int x = options.IsHPositionSet() ? origin.GetX() + options.GetHPosition()
                                               : AlignIn(options.GetHAlign(), origin.GetX(), size.GetWidth(),
                                                         cellSize.GetWidth(), GetHMargin());
        const int y = options.IsVPositionSet() ? origin.GetY() + options.GetVPosition()
                                               : AlignIn(options.GetVAlign(), origin.GetY(), size.GetHeight(),
                                                         cellSize.GetHeight(), GetVMargin());
        return Shifted(C2DPoint(x, y), shift);
    });
}

void CGroupLayoutCell::PlaceReflow(const SAxes& axes, const C2DPoint& origin, const C2DVector& shift)
{
    // The children are laid out as placeholders in a temporary tree: a column (a row for a vertical group) of
    // lines, each line a group of this group's type, so that flex, ratios and alignment apply within each line
    // and the lines stack with the cross margin as their gap. The children then take their placeholders' sizes
    // and places.
    const C2DSize size = GetSize();
    const int mainMargin = axes.Main(C2DSize(GetHMargin(), GetVMargin()));
    const int crossMargin = axes.Cross(C2DSize(GetHMargin(), GetVMargin()));
    const Alignment alignment(GetHAlign(), GetVAlign());
    // Reflow is off in a new group, so arranging this tree ends in PlaceLine and does not come
    // back here.
    CGroupLayoutCell lines(size, GetHMargin(), GetVMargin(), crossMargin,
                           axes.m_Vertical ? LayoutHorizontal : LayoutVertical);
    lines.SetAutoSize(false);
    lines.SetAlign(alignment);
    lines.SetSize(size);
    // Lines break at the size the group really got, which may differ from the limit used when
    // measuring.
    const int limit = axes.Main(size) - 2 * mainMargin;

    std::vector<std::pair<ILayoutCell*, CGroupLayoutCell*>> placeholders;
    CGroupLayoutCell* line = nullptr;
    int x = 0;
    for (CLayoutCellEntry& entry : m_Cells.GetEntries())
    {
        ILayoutCell* cell = entry.GetCell();
        if (!cell->IsVisible())
        {
            cell->Arrange(C2DPoint(0, 0), C2DPoint(0, 0));
            continue;
        }
        const C2DSize cellSize = cell->GetSize();
        const int w = axes.Main(cellSize);
        // An empty group with automatic sizing would shrink to nothing; with it off, the
        // placeholder keeps the child's size through the update. The child itself stays in this
        // group's list throughout.
        CGroupLayoutCell* placeholder = new CGroupLayoutCell(cellSize, 0, 0, 0, LayoutVertical);
        placeholder->SetAutoSize(false);
        if (!line || x + w > limit)
        {
            // The main size is fixed at the limit, so that flex and alignment have the full line
            // to work with; the cross size stays automatic and follows the placeholders.
            line = new CGroupLayoutCell(axes.Size(limit, 0), 0, 0, m_Spacing, m_LayoutType);
            if (axes.m_Vertical)
                line->SetAutoHeight(false);
            else
                line->SetAutoWidth(false);
            line->SetAlign(alignment);
            lines.AddCell(line, CLayoutOptions(), kOwned);
            x = 0;
        }
        line->AddCell(placeholder, entry.GetOptions(), kOwned);
        const ILayoutOptions& options = entry.GetOptions();
        x = (axes.IsMainPositionSet(options) ? axes.MainPosition(options) : x) + w + m_Spacing;
        placeholders.emplace_back(cell, placeholder);
    }
    lines.Relayout(C2DPoint(0, 0));

    for (const auto& placed : placeholders)
    {
        ILayoutCell* cell = placed.first;
        const CGroupLayoutCell* placeholder = placed.second;
        const C2DPoint linePosition = placeholder->GetParent()->GetPosition();
        C2DPoint at = placeholder->GetPosition();
        at += C2DVector(linePosition.GetX() + origin.GetX() + GetHMargin(),
                        linePosition.GetY() + origin.GetY() + GetVMargin());
        // The size has to be set before Arrange, because a child that is itself a group arranges
        // its own children by its current size.
        cell->SetSize(placeholder->GetSize());
        const std::pair<C2DPoint, C2DPoint> place = Shifted(at, shift);
        cell->Arrange(place.first, place.second);
    }
}

} // namespace Layout
} // namespace Zolva
