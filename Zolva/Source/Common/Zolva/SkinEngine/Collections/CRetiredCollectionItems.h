#pragma once

#include <memory>
#include <vector>

namespace Zolva {
namespace System {
class IThreadInvoker;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinCollectionItem;

// The items an item factory has let go of, kept alive until nothing that was running when they went can still
// reach them. A count change can come from inside a notification of the very item it removes (an item's
// parameter linked to the count, a link of the item writing the count): the item's objects are then still on the
// call stack, so deleting the item at once would pull them from under their callers. A retired item is already
// disconnected (out of the parent model, following nothing, its timers paused); it is deleted later:
// - by a command posted to the model's thread invoker, which runs once the current work on that thread is over;
// - without an invoker, or when the invoker refuses the command, when this object is destroyed (with the
//   factory, that is with the collection).
// Deleting retired items happens in the order they were retired. A command that runs after this object was
// destroyed finds nothing to delete.
//
// Owns the retired items. Used on the skin model's thread (the invoker's); the posted command runs there too.
class CRetiredCollectionItems
{
public:
    // The invoker (not owned, may be null) must outlive the commands posted to it, as it does the model.
    explicit CRetiredCollectionItems(System::IThreadInvoker* invoker);
    CRetiredCollectionItems(const CRetiredCollectionItems&) = delete;
    CRetiredCollectionItems& operator=(const CRetiredCollectionItems&) = delete;
    // Deletes the items still retired.
    ~CRetiredCollectionItems();

    // Takes the item (null does nothing) and has it deleted later (see the class comment).
    void Retire(ISkinCollectionItem* item);
    // Deletes every retired item now; for a caller that knows no retired item can be running.
    void DeleteRetired();
    int GetRetiredCount() const;

private:
    class CPostedDeletion;
    struct SRetired
    {
        std::vector<ISkinCollectionItem*> m_Items;
        // A deletion command is waiting on the invoker.
        bool m_Posted = false;
    };

    static void DeleteItems(SRetired& retired);

    System::IThreadInvoker* m_pInvoker;
    std::shared_ptr<SRetired> m_pRetired;
};

} // namespace AppEngine
} // namespace Zolva
