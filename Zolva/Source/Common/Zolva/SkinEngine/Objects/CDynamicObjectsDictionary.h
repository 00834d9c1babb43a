#pragma once

#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsTable.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

namespace Zolva {
namespace AppEngine {

// The dictionary of the named objects of a skin model: a hash table (CDynamicObjectsTable) from the dictionary's own
// copy of each id to the object with its ownership flag. The same object may sit in several dictionaries, owned by one of them at most.
// Ids are compared byte for byte (letter case matters; dots and spaces are not normalised).
//
// Events. Added: after the entry is in the map. Removed: before the entry leaves the map, with the object still
// alive (it is deleted afterwards when owned). A removed-listener may look ids up, and may itself remove or add
// entries (the removal in progress then goes on with whatever the map holds afterwards); an iterator must not be
// open meanwhile. Listener lists follow TArgEventProvider's re-entrancy rules.
//
// Not copyable. Not synchronised: used on its model's thread.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    typedef Core::TOwnership<Runtime::IDynamicObject> Holder;
    // Each key is the dictionary's copy of the id, kept in one block with the entry's holder (see NewEntry).
    typedef CDynamicObjectsTable Map;

    // The map position seen as the entry's object, for the iterators.
    struct CDicoConverter
    {
        template <class To>
        static To Convert(const Map::iterator& position)
        {
            return *position->second->Get();
        }
    };
    struct CDicoConstConverter
    {
        template <class To>
        static To Convert(const Map::const_iterator& position)
        {
            return *static_cast<const Holder*>(position->second)->Get();
        }
    };

    // The log receives the message about taken ids (not owned, may be null).
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;
    // Clears (notifying the removed event per entry); the event providers then forget their listeners.
    ~CDynamicObjectsDictionary() override;

    // Removes the entries one by one, in map order, each as Remove does.
    void Clear() override;
    // A taken id: the message "'<id>' : this object identifier already exists, use another identifier." (error,
    // level 0) goes to the log when one is set, the owned object is deleted, the entry stays, false. A null id or
    // a null object: false without message (an owned object is deleted).
    bool Add(const char* id, Runtime::IDynamicObject* object, bool owned) override;
    Runtime::IDynamicObject* Detach(const char* id, bool& owned) override;
    void Remove(const char* id) override;
    Runtime::IDynamicObject* Find(const char* id) override;
    Containers::IIterator<Runtime::IDynamicObject>* GetObjects() override;
    Containers::IConstIterator<Runtime::IDynamicObject>* GetConstObjects() const override;
    Containers::IConstValueIterator<const char*>* GetIds() const override;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() override;
    Core::TIArgEventProvider<Entry&>& GetObjectAddedEvent() override;
    Core::TIArgEventProvider<Entry&>& GetObjectRemovedEvent() override;

    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    // Starts fetching what a lookup or an addition of `id` reads first (see CDynamicObjectsTable::Prefetch), for a
    // caller about to add or look up several ids. Changes nothing.
    void Prefetch(const char* id) const { m_Entries.Prefetch(id); }

private:
    // Notifies the removal of the entry at `position`, then takes it out of the map (when a listener has not
    // already done so) and frees its key and holder. With `detached` non-null, the object is handed out instead of
    // deleted and *detached receives the holder's flag; the result is the object, or null when a listener removed
    // the entry first.
    Runtime::IDynamicObject* RemoveEntry(Map::iterator position, bool* detached);
    // An entry's holder and its copy of the id in one allocation: the holder first, the id's text after it.
    static Holder* NewEntry(const char* id, Runtime::IDynamicObject* object, bool owned);
    static const char* GetEntryKey(const Holder* holder);
    // Destroys the holder (deleting an owned object) and frees the block with the key.
    static void DeleteEntry(Holder* holder);

    Map m_Entries;
    Core::IMessageLog* m_pMessageLog;
    Core::TArgEventProvider<Entry&> m_AddedEvent;
    Core::TArgEventProvider<Entry&> m_RemovedEvent;
};

} // namespace AppEngine
} // namespace Zolva
