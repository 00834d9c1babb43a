/*
 * Keeps a list of captured object states and an index into it, and moves the object between
 * neighbouring states. SaveState appends after the index, and Undo and Redo shift the index by one
 * and pass both positions to Restore, which feeds the object. CanUndo and CanRedo are worked out
 * from the index and the list size, so the methods compare them before and after a change to
 * decide which events to send.
 */
#include "Zolva/Core/Serialization/History/CIncrementalHistoryManager.h"

#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* object)
    : m_Current(-1), m_pObject(object), m_MaxStates(-1), m_Incremental(false), m_Restoring(false)
{
    m_Context.SetValue("ApplicativeContext", "Undo");
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    // The list holds raw pointers, so the states are deleted here, while m_Context, whose address
    // they were given, still exists.
    Clear();
}

void CIncrementalHistoryManager::SetObject(ISerializable* object)
{
    Clear();
    m_pObject = object;
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_Current > 0;
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_Current >= 0 && m_Current + 1 < static_cast<int>(m_States.size());
}

void CIncrementalHistoryManager::SaveState()
{
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();
    if (!m_pObject || m_MaxStates == 0)
        return;

    CIncrementalMemDataObject* previous = m_Current >= 0 ? m_States[m_Current] : nullptr;
    CIncrementalMemDataObject* state = new CIncrementalMemDataObject(previous, false, &m_Context);
    m_pObject->Serialize(*state);
    // Leaving before the redo states are dropped means that saving an unchanged object after an
    // Undo keeps Redo available.
    if (state->IsUnchanged())
    {
        delete state;
        return;
    }

    // The redo states go: the newest first, so that no state outlives the one it links to.
    while (static_cast<int>(m_States.size()) > m_Current + 1)
    {
        delete m_States.back();
        m_States.pop_back();
    }
    // Counted once the redo states are gone, so only states that stay count towards the maximum.
    // With a maximum of 3 and states 0 to 2, saving at index 2 makes four, drops the oldest and
    // puts the index back to 2; saving at index 1 drops none.
    const int countBefore = static_cast<int>(m_States.size());
    m_States.push_back(state);
    m_Current = static_cast<int>(m_States.size()) - 1;

    if (m_MaxStates > 0 && countBefore >= m_MaxStates)
    {
        delete m_States.front();
        m_States.pop_front();
        --m_Current;
        if (m_Current < 0)
            m_Current = 0;
        // The new oldest state was linked to the one just deleted, so that link must be cut.
        CIncrementalMemDataObject* first = m_States.front();
        first->SetPrevious(nullptr);
        first->SetUnchanged(false);
    }

    m_HistoryChanged.Notify();
    if (!couldUndo && CanUndo())
        m_CanUndoChanged.Notify();
    if (couldRedo)
        m_CanRedoChanged.Notify();
}

void CIncrementalHistoryManager::UpdateState()
{
    if (!m_pObject)
        return;
    if (m_Current < 0)
    {
        SaveState();
        return;
    }
    CIncrementalMemDataObject* state = m_States[m_Current];
    state->Clear();
    // Without a predecessor there is nothing to be equal to, so the first state starts as changed.
    state->SetUnchanged(state->GetPrevious() != nullptr);
    m_pObject->Serialize(*state);
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || !m_pObject)
        return;
    const bool couldRedo = CanRedo();
    m_Restoring = true;
    const int left = m_Current;
    // The index moves before Restore, so code triggered by DeSerialize already sees CanUndo and
    // CanRedo for the new position.
    --m_Current;
    Restore(left, m_Current);
    if (!CanUndo())
        m_CanUndoChanged.Notify();
    if (!couldRedo)
        m_CanRedoChanged.Notify();
    // Reset after the events, so their handlers still see IsRestoring as true.
    m_Restoring = false;
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || !m_pObject)
        return;
    const bool couldUndo = CanUndo();
    m_Restoring = true;
    const int left = m_Current;
    ++m_Current;
    Restore(left, m_Current);
    if (!CanRedo())
        m_CanRedoChanged.Notify();
    if (!couldUndo)
        m_CanUndoChanged.Notify();
    m_Restoring = false;
}

void CIncrementalHistoryManager::Restore(int left, int target)
{
    const CIncrementalMemDataObject& targetState = *m_States[target];
    // Recording ignores this flag, so it can be switched between steps without clearing the
    // history.
    if (m_Incremental)
    {
        CIncrementalMemDataObject difference(&m_Context);
        if (CIncrementalMemDataObject::BuildDifference(*m_States[left], targetState, difference))
        {
            m_pObject->DeSerialize(difference);
            return;
        }
    }
    // Whole state: also the fallback should two states not be linked, rather than an empty stream.
    m_pObject->DeSerialize(targetState);
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();
    while (!m_States.empty())
    {
        delete m_States.back();
        m_States.pop_back();
    }
    m_Current = -1;
    if (couldUndo)
        m_CanUndoChanged.Notify();
    if (couldRedo)
        m_CanRedoChanged.Notify();
}

} // namespace Serialization
} // namespace Zolva
