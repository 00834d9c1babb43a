/*
 * Keeps a parent's children in order and makes or undoes their links to it. Adding sets the
 * child's parent and options pointers and registers the parent's listener; every way out goes
 * through Leave, which reverses this. Entries are first spliced into a local list, so they stay
 * alive while Leave works on them, and the insertion point is reset before any child is touched.
 */
#include "Zolva/Graphics/Layout/CLayoutCellList.h"

#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"

namespace Zolva {
namespace Layout {

CLayoutCellList::CLayoutCellList(IGroupLayoutCell& parent, Core::ICommand& listener)
    : m_Parent(parent), m_Listener(listener), m_InsertionPoint(m_Entries.end())
{
}

CLayoutCellList::~CLayoutCellList()
{
    Release();
}

bool CLayoutCellList::CanAdd(const ILayoutCell* cell) const
{
    if (!cell || cell->HasParent())
        return false;
    // Starts at the parent itself, so a group can join neither itself nor a group below it, which
    // would close a loop in the tree.
    for (const ILayoutCell* ancestor = &m_Parent; ancestor; ancestor = ancestor->GetParent())
        if (ancestor == cell)
            return false;
    return true;
}

CLayoutCellEntry& CLayoutCellList::Add(ILayoutCell* cell, const ILayoutOptions& options, int ownership)
{
    // Inserting before the iterator leaves it in place, so A, B and C added in turn stay in that
    // order. List nodes do not move, which keeps the options pointer valid.
    Entries::iterator entry = m_Entries.emplace(m_InsertionPoint, cell, options, ownership);
    cell->SetParent(&m_Parent, &entry->GetOptions());
    entry->GetOptions().GetChangedEvent().AddListener(m_Listener);
    return *entry;
}

bool CLayoutCellList::Remove(ILayoutCell* cell, bool deleteOwned)
{
    // Reset first, as it may refer to the very entry that is about to be spliced out.
    m_InsertionPoint = m_Entries.end();
    for (Entries::iterator entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->GetCell() != cell)
            continue;
        Entries detached;
        detached.splice(detached.end(), m_Entries, entry);
        Leave(detached, false, deleteOwned);
        return true;
    }
    return false;
}

void CLayoutCellList::RemoveAll()
{
    Entries detached;
    detached.splice(detached.end(), m_Entries);
    m_InsertionPoint = m_Entries.end();
    Leave(detached, true, true);
}

void CLayoutCellList::Release()
{
    Entries detached;
    detached.splice(detached.end(), m_Entries);
    m_InsertionPoint = m_Entries.end();
    Leave(detached, false, true);
}

void CLayoutCellList::Leave(Entries& detached, bool removeSubtrees, bool deleteOwned)
{
    for (CLayoutCellEntry& entry : detached)
    {
        ILayoutCell* cell = entry.GetCell();
        entry.GetOptions().GetChangedEvent().RemoveListener(&m_Listener);
        // Must come before the delete: a child's destructor detaches it from its parent, and with
        // a null parent that does nothing.
        cell->SetParent(nullptr, nullptr);
        if (removeSubtrees)
            cell->RemoveAllCells();
        if (deleteOwned && entry.IsOwned())
            delete cell;
    }
}

CLayoutCellEntry* CLayoutCellList::Find(const ILayoutCell* cell)
{
    for (CLayoutCellEntry& entry : m_Entries)
        if (entry.GetCell() == cell)
            return &entry;
    return nullptr;
}

// Null means the front, and a cell that is not in the list means the end. In the list A, B, C,
// passing A puts the next child between A and B.
bool CLayoutCellList::SetInsertionPoint(ILayoutCell* cell)
{
    if (cell == GetInsertionCell())
        return false;
    if (!cell)
    {
        m_InsertionPoint = m_Entries.begin();
        return true;
    }
    for (Entries::iterator entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->GetCell() == cell)
        {
            m_InsertionPoint = std::next(entry);
            return true;
        }
    }
    m_InsertionPoint = m_Entries.end();
    return true;
}

ILayoutCell* CLayoutCellList::GetInsertionCell() const
{
    // Nothing precedes the front, so std::prev would be invalid here; an empty list ends up here
    // too.
    if (m_InsertionPoint == m_Entries.begin())
        return nullptr;
    return std::prev(Entries::const_iterator(m_InsertionPoint))->GetCell();
}

void CLayoutCellList::SetAutoUpdate(bool on)
{
    for (CLayoutCellEntry& entry : m_Entries)
        entry.GetCell()->SetAutoUpdate(on);
}

void CLayoutCellList::EnableNotifications(bool on)
{
    for (CLayoutCellEntry& entry : m_Entries)
        entry.GetCell()->EnableNotifications(on);
}

} // namespace Layout
} // namespace Zolva
