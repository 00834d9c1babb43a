#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/IConstCollection.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

#include <vector>

namespace Zolva {
namespace AppEngineAngelScript {

// The script type of a collection: one proxy pool per item, in item order, whose first proxy is the item's own.
// The proxies of items that go away die before the items do (on the collection's count-changing event). A script
// indexes the collection with [i] and gets the item's proxy, or a null reference past the end or for an item
// pool in which nothing was placed.
//
// Item pools dropped while a script runs on the thread stay allocated until the proxy changes again with no
// script running, or is destroyed, so that a reference the running script still uses stays valid.
class CASCollectionProxy : public CASProxyBase
{
public:
    // Listens to the collection's count-changing and count-changed events. The commands are the application
    // engine's: beginChange before the count changes, endChange after the content changed (either may be null).
    CASCollectionProxy(CASProxyPool* pool, DataModel::IConstCollection* collection, int itemStorageSize,
                       Core::ICommand* beginChange, Core::ICommand* endChange);
    ~CASCollectionProxy() override;

    // Stops listening, forgets the collection and drops every item pool.
    void Invalidate() override;

    // Drops the pools of the items from count on (invalidating their proxies first) and adds empty pools of the
    // item storage size for new items.
    void SetItemCount(int count);
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    // The caller keeps the index within 0 to GetItemCount() - 1.
    CASProxyPool* GetItemPool(int index) const { return m_Items[static_cast<std::size_t>(index)]; }
    int GetItemStorageSize() const { return m_ItemStorageSize; }
    DataModel::IConstCollection* GetCollection() const { return m_Collection; }

    void OnCountChanging(int count);
    void OnContentChanged();

    // The item's own proxy; null past the item count or when its pool holds no proxy.
    CASProxyBase* OpIndex(unsigned int index) const;

private:
    void StopListening();
    void ReleaseDroppedPools();

    DataModel::IConstCollection* m_Collection;
    int m_ItemStorageSize;
    std::vector<CASProxyPool*> m_Items;
    std::vector<CASProxyPool*> m_DroppedPools;
    Core::ICommand* m_BeginChange;
    Core::ICommand* m_EndChange;
    Core::TArgCommand<CASCollectionProxy, int> m_CountListener;
    Core::TCommand<CASCollectionProxy> m_ContentListener;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
