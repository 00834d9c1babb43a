#pragma once

namespace Zolva {
namespace Core {
class IEventProvider;
}
} // namespace Zolva

namespace Zolva {
namespace Serialization {

// Undo and redo of an object's state: states are saved on request and restored by Undo and Redo. The events
// tell user-interface actions when they become available. Used on one thread; the manager takes no lock.
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // Records the object's current state as a new step (nothing when it did not change).
    virtual void SaveState() = 0;
    // Rewrites the current step with the object's current state, without making a new step.
    virtual void UpdateState() = 0;
    // Forgets every state.
    virtual void Clear() = 0;
    // True while Undo or Redo lets the object read a state, so that the object's own change handling can tell
    // a restore from an edit.
    virtual bool IsRestoring() const = 0;
    virtual Zolva::Core::IEventProvider& GetCanRedoChangedEvent() = 0;
    virtual Zolva::Core::IEventProvider& GetCanUndoChangedEvent() = 0;
    virtual ~IHistoryManager() {}
    // Notified after every recorded state.
    virtual Zolva::Core::IEventProvider& GetHistoryChangedEvent() = 0;
};

} // namespace Serialization
} // namespace Zolva
