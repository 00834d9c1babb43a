#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Serialization/History/IHistoryManager.h"

#include <deque>

namespace Zolva {
namespace Serialization {

class CIncrementalMemDataObject;
class ISerializable;

// Undo and redo for any serialisable object. A state is the object's Serialize output captured in a
// CIncrementalMemDataObject that shares every value that did not change with the state before it, so a long
// history costs about one complete state plus the changed values. Undo and Redo let the object DeSerialize
// the neighbouring state: in incremental mode through a difference stream that holds only the values that
// differ from the state being left (IsIncremental true where values were left out, so the object keeps the
// other members), otherwise from the whole state. Every state and difference stream carries the context
// "ApplicativeContext" = "Undo".
//
// The states are owned; the object is not (it must outlive the manager or be replaced with SetObject). The
// results of the object's Serialize and DeSerialize are ignored. Events are notified on the calling thread,
// after the change. Used on one thread; no lock.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    explicit CIncrementalHistoryManager(ISerializable* object = nullptr);
    // Clears the history (with its notifications) first.
    ~CIncrementalHistoryManager() override;

    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

    // -1 (or any negative value): unlimited; 0: no history; n: at most n states, the oldest dropped first.
    // Takes effect at the next SaveState.
    void SetMaxStates(int maxStates) { m_MaxStates = maxStates; }
    int GetMaxStates() const { return m_MaxStates; }
    void SetIncremental(bool incremental) { m_Incremental = incremental; }
    bool IsIncremental() const { return m_Incremental; }
    // Clears the history, then records this object (null disables every operation).
    void SetObject(ISerializable* object);
    ISerializable* GetObject() const { return m_pObject; }
    // The number of recorded states.
    int GetCount() const { return static_cast<int>(m_States.size()); }

    // IHistoryManager.
    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    // Records the object's state unless it equals the current one (no value changed and no key went
    // missing); a new state drops the states after the current one and, past the maximum, the oldest.
    void SaveState() override;
    void UpdateState() override;
    void Clear() override;
    bool IsRestoring() const override { return m_Restoring; }
    Zolva::Core::IEventProvider& GetCanRedoChangedEvent() override { return m_CanRedoChanged; }
    Zolva::Core::IEventProvider& GetCanUndoChangedEvent() override { return m_CanUndoChanged; }
    Zolva::Core::IEventProvider& GetHistoryChangedEvent() override { return m_HistoryChanged; }

private:
    // Lets the object read the state at `target`, coming from the state at `left`.
    void Restore(int left, int target);

    // Oldest first; owned.
    std::deque<CIncrementalMemDataObject*> m_States;
    // Index of the state the object shows; -1 for none.
    int m_Current;
    ISerializable* m_pObject;
    Zolva::Core::CEventProvider m_CanUndoChanged;
    Zolva::Core::CEventProvider m_CanRedoChanged;
    Zolva::Core::CEventProvider m_HistoryChanged;
    Zolva::Containers::CNamedAttributes m_Context;
    int m_MaxStates;
    bool m_Incremental;
    bool m_Restoring;
};

} // namespace Serialization
} // namespace Zolva
