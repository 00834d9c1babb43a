#pragma once

#include "Zolva/Graphics/Layout/CLayoutCellEntry.h"

#include <list>

namespace Zolva {
namespace Core {
class ICommand;
}
namespace Layout {

class IGroupLayoutCell;

// The ordered children of a group or of a table row, with the insertion point of the next Add. Joins each child
// to its parent (parent pointer, options pointer, the parent's listener on the options) and undoes that join
// when the child leaves: a removed child's parent and options pointers are cleared before it is deleted or handed
// back, so a child is never deleted twice and never reaches back into a list it has left. Removals take the
// entries out of the list before touching the children, so a child's re-layout during a removal sees the list
// without them.
class CLayoutCellList
{
public:
    typedef std::list<CLayoutCellEntry> Entries;

    // The list belongs to parent; listener is the parent's invalidate command, added to every child's options.
    CLayoutCellList(IGroupLayoutCell& parent, Core::ICommand& listener);
    // Releases every child (see Release).
    ~CLayoutCellList();

    CLayoutCellList(const CLayoutCellList&) = delete;
    CLayoutCellList& operator=(const CLayoutCellList&) = delete;

    // Whether the cell may join this list's parent: not null, in no group yet, and neither the parent nor one of
    // its ancestors.
    bool CanAdd(const ILayoutCell* cell) const;
    // Inserts the entry at the insertion point (which then stays just after it) and joins the child to the
    // parent. The caller checked CanAdd.
    CLayoutCellEntry& Add(ILayoutCell* cell, const ILayoutOptions& options, int ownership);
    // Removes the first entry of the cell; deletes the child when owned and deleteOwned is set. The insertion
    // point returns to the end either way. False when the cell is not in the list.
    bool Remove(ILayoutCell* cell, bool deleteOwned);
    // Removes every entry in order; each child's own RemoveAllCells runs first, then owned children are deleted.
    void RemoveAll();
    // Removes every entry, deleting the owned children.
    void Release();

    // The entry of the cell, or null.
    CLayoutCellEntry* Find(const ILayoutCell* cell);
    // See IGroupLayoutCell. SetInsertionPoint returns false when nothing changed.
    bool SetInsertionPoint(ILayoutCell* cell);
    ILayoutCell* GetInsertionCell() const;
    void ResetInsertionPoint() { m_InsertionPoint = m_Entries.end(); }

    // Pass the setting on to every child.
    void SetAutoUpdate(bool on);
    void EnableNotifications(bool on);

    Entries& GetEntries() { return m_Entries; }
    const Entries& GetEntries() const { return m_Entries; }
    bool IsEmpty() const { return m_Entries.empty(); }

private:
    // Undoes the join of each entry of the detached list; with removeSubtrees the child's RemoveAllCells runs
    // first; owned children are deleted when deleteOwned is set.
    void Leave(Entries& detached, bool removeSubtrees, bool deleteOwned);

    IGroupLayoutCell& m_Parent;
    Core::ICommand& m_Listener;
    Entries m_Entries;
    Entries::iterator m_InsertionPoint;
};

} // namespace Layout
} // namespace Zolva
