#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/IConstCollection.h"

namespace Zolva {
namespace Containers {
class CNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinCollectionItemFactory;

// A named model object with a variable number of items built from one recorded template. The collection keeps the
// count, names the items (id + "[" + index + "]", the template item id + "[]") and decides which items are built or
// torn down, in which order and with which notifications; its item factory (owned) does the building.
//
// A change of count with a factory: the count-changing event with the new count, then growing builds the new items
// in ascending order and shrinking disconnects every removed item, then destroys them, both in ascending order;
// then the count-changed event. Items below the smaller count are never touched, and a count the factory already
// holds notifies nothing. Without a factory a change of count notifies both events (there are no items to change),
// and the same count notifies nothing. A count change that arrives while the items are being changed (from a listener or an
// item) is carried out right after the running one. While the template item exists (PreCompile until
// RemoveTemplateItem) a count is only stored; the items follow when the template item is removed.
//
// Used on the thread that owns the skin model; events call their listeners synchronously, nothing locks.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    // Count 0, item name "item_id", no factory.
    explicit CSkinCollectionBase(const char* id);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    // Count 0 (every item disconnected and destroyed, with both notifications when there were items), the
    // destroying event, then the factory is deleted.
    ~CSkinCollectionBase() override;

    int GetCount() const override;
    Core::TIArgEventProvider<int>& GetCountChangingEvent() override;
    Core::IEventProvider& GetCountChangedEvent() override;
    // Notified with the collection when its destruction has torn its items down, before it goes: whoever follows
    // it (a FOREACH over it) lets go of it there.
    Core::TIArgEventProvider<DataModel::IConstCollection&>& GetDestroyingEvent() { return m_DestroyingEvent; }
    // Builds the template item once (the item name mapped to id + "[]"), after PrepareSources; true when that
    // step answered true, and true again on every later call. Without a factory nothing is built. A factory that
    // already holds items gets no template item (those items show the shape).
    bool PreCompile() override;
    // Disconnects every item the factory holds, from index 0 up.
    void Disconnect() override;

    // Completes the attributes of the item at the index (-1: the template item); nothing here.
    virtual void SetItemAttributes(Containers::CNamedAttributes& attributes, int index);
    // Readies what the template item needs before it is built; true here.
    virtual bool PrepareSources();

    const char* GetId() const { return m_Id.GetString(); }
    // The template variable that receives each item's name; "item_id" by default. A null name keeps the old one.
    void SetItemName(const char* name);
    const char* GetItemName() const { return m_ItemName.GetString(); }
    // Takes ownership (a previous factory is not expected: it is deleted after its items) and builds the items of
    // the current count.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_pFactory; }
    // The end-of-model steps: disconnect the template item, then destroy it (the pre-compiled mark is cleared in
    // every case, and items of a count stored meanwhile are built).
    void DisconnectTemplateItem();
    void RemoveTemplateItem();
    bool IsPreCompiled() const { return m_PreCompiled; }

    // The name of the item at the index: id + "[" + index + "]", or id + "[]" for a negative index.
    Core::CCharString GetItemId(int index) const;
    // Appends "[" + index + "]" to the name, or "[]" for a negative index.
    static void AppendItemIndex(Core::CCharString& name, int index);

protected:
    // Stores the count (never below 0) and brings the items in line with it; without a factory it notifies both
    // events when the count changed.
    void ChangeCount(int count);
    // Brings the factory's items in line with the count.
    void UpdateItems();
    // Disconnects the items from `first` up to `end` - 1 (and the factory's last one at most), in ascending order.
    void DisconnectItems(int first, int end);

private:
    void ResizeItems(int held, int count);
    void DestroyItems();

    int m_Count;
    Core::CCharString m_Id;
    Core::CCharString m_ItemName;
    ISkinCollectionItemFactory* m_pFactory;
    bool m_PreCompiled;
    // A template item built by PreCompile is held at index 0.
    bool m_HasTemplateItem;
    // UpdateItems is running; a count change meanwhile is carried out after it.
    bool m_Updating;
    Core::TArgEventProvider<int> m_CountChangingEvent;
    Core::CEventProvider m_CountChangedEvent;
    Core::TArgEventProvider<DataModel::IConstCollection&> m_DestroyingEvent;
};

} // namespace AppEngine
} // namespace Zolva
