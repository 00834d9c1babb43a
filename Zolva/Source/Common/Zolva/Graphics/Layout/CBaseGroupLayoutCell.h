#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Layout/CLayoutCell.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"

#include <functional>

namespace Zolva {
namespace Layout {

class CLayoutCellEntry;
class CLayoutCellList;

// The base of cells that hold children: margins, internal alignment, automatic or fixed size, and UpdateSize,
// which sizes the cell to its content (ComputeContentSize of the subclass) or to the fixed size per dimension.
// Every setter does nothing when the value is unchanged and otherwise stores it and invalidates the cell.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    CBaseGroupLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin);
    ~CBaseGroupLayoutCell() override;

    void SetAlign(const Alignment& align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetHAlign() const override;
    void SetVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetVAlign() const override;
    void SetAutoWidth(bool on) override;
    // Both dimensions; nothing when both flags already have the value.
    virtual void SetAutoSize(bool on);
    void SetAutoHeight(bool on) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetHMargin(int margin) override;
    int GetHMargin() const override;
    void SetVMargin(int margin) override;
    int GetVMargin() const override;

    // When dirty: the content size, with the fixed size in each dimension whose automatic sizing is off, goes
    // through SetSize (so locks and limits apply); then the cell is clean.
    void UpdateSize() override;

    // Computes the content size into the content size field; with update, the children's sizes are brought up
    // to date first.
    virtual void ComputeContentSize(bool update) = 0;
    // The child's size; with update, the child's UpdateSize runs first and a dimension that the child's options
    // size by ratio counts as the child's minimum in it (not below 0), since its real size follows the parent.
    virtual Core::C2DSize GetCellSize(CLayoutCellEntry& entry, bool update);

    bool IsAutoWidth() const { return m_AutoWidth; }
    bool IsAutoHeight() const { return m_AutoHeight; }
    const Core::C2DSize& GetFixedSize() const { return m_FixedSize; }
    const Core::C2DSize& GetContentSize() const { return m_ContentSize; }

protected:
    // Where place puts a visible cell: its layout position and the position it reports.
    typedef std::function<std::pair<Core::C2DPoint, Core::C2DPoint>(CLayoutCellEntry& entry, const Core::C2DSize& size)>
        Placement;

    // The start of every arrangement: stores the layout position and the position; returns the origin of the
    // cell (layout position plus offset).
    Core::C2DPoint StartArrangement(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position);
    // Arranges the cells of the list in order: an invisible cell at (0, 0), a visible one where place puts it.
    static void ArrangeCells(CLayoutCellList& cells, const Placement& place);
    // Stores a changed setting and invalidates the cell; an equal value changes nothing.
    template <class T>
    void ChangeSetting(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }
    void SetContentSize(const Core::C2DSize& size) { m_ContentSize = size; }
    // Runs Invalidate of this cell; the subclasses add it as a listener to their children's options.
    Core::ICommand& GetInvalidateCommand() { return m_InvalidateCommand; }

private:
    Core::TCommand<CBaseGroupLayoutCell> m_InvalidateCommand;
    int m_HMargin;
    int m_VMargin;
    Core::C2DSize m_FixedSize;
    Core::Align::EHAlign m_HAlign;
    Core::Align::EVAlign m_VAlign;
    bool m_AutoWidth;
    bool m_AutoHeight;
    Core::C2DSize m_ContentSize;
};

} // namespace Layout
} // namespace Zolva
