/*
 * Gives scripts indexed access to a collection, with one proxy pool per item. Two listeners follow
 * the collection: before its count changes, surplus items are invalidated, and afterwards the end
 * command runs. Pools dropped while a script is running are parked and released later, since the
 * script may still refer to proxies in them.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"

#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"

#include <angelscript.h>

namespace Zolva {
namespace AppEngineAngelScript {

CASCollectionProxy::CASCollectionProxy(CASProxyPool* pool, DataModel::IConstCollection* collection,
                                       int itemStorageSize, Core::ICommand* beginChange, Core::ICommand* endChange)
    : CASProxyBase(pool), m_Collection(collection), m_ItemStorageSize(itemStorageSize > 0 ? itemStorageSize : 0),
      m_BeginChange(beginChange), m_EndChange(endChange),
      m_CountListener(this, &CASCollectionProxy::OnCountChanging),
      m_ContentListener(this, &CASCollectionProxy::OnContentChanged)
{
    SetKind(kProxyCollection);
    if (m_Collection)
    {
        m_Collection->GetCountChangingEvent().AddListener(m_CountListener);
        m_Collection->GetCountChangedEvent().AddListener(m_ContentListener);
    }
}

CASCollectionProxy::~CASCollectionProxy()
{
    // Listening ends first, so no collection event can arrive while the pools are being taken
    // down.
    StopListening();
    SetItemCount(0);
    // SetItemCount parks pools while a script is running; they are released here in any case, as
    // nothing would do it later.
    for (CASProxyPool* pool : m_DroppedPools)
        pool->Release();
    m_DroppedPools.clear();
}

void CASCollectionProxy::StopListening()
{
    if (!m_Collection)
        return;
    m_Collection->GetCountChangingEvent().RemoveListener(&m_CountListener);
    m_Collection->GetCountChangedEvent().RemoveListener(&m_ContentListener);
    // Null marks the proxy as detached, so a second call, such as the destructor's after
    // Invalidate, returns at once.
    m_Collection = nullptr;
}

void CASCollectionProxy::Invalidate()
{
    StopListening();
    SetItemCount(0);
}

void CASCollectionProxy::ReleaseDroppedPools()
{
    if (m_DroppedPools.empty() || AngelScript::asGetActiveContext())
        return;
    std::vector<CASProxyPool*> dropped;
    // Swapped into a local list, so the member is already empty if a release leads back here.
    dropped.swap(m_DroppedPools);
    for (CASProxyPool* pool : dropped)
        pool->Release();
}

void CASCollectionProxy::SetItemCount(int count)
{
    if (count < 0)
        count = 0;
    ReleaseDroppedPools();
    const bool scriptRunning = AngelScript::asGetActiveContext() != nullptr;
    for (std::size_t i = static_cast<std::size_t>(count); i < m_Items.size(); ++i)
    {
        CASProxyPool* pool = m_Items[i];
        m_Items[i] = nullptr;
        if (!pool)
            continue;
        // Invalidated even when the release is delayed, so a script still holding such a proxy
        // meets a dead one.
        pool->InvalidateAll();
        if (scriptRunning)
            m_DroppedPools.push_back(pool);
        else
            pool->Release();
    }
    const std::size_t oldCount = m_Items.size();
    m_Items.resize(static_cast<std::size_t>(count), nullptr);
    for (std::size_t i = oldCount; i < m_Items.size(); ++i)
        m_Items[i] = new CASProxyPool(m_ItemStorageSize);
}

void CASCollectionProxy::OnCountChanging(int count)
{
    if (m_BeginChange)
        m_BeginChange->Execute();
    // Only shrinking is handled here; new pools come when PlaceItems sets the larger count. Going
    // from 5 to 3 drops items 3 and 4.
    if (count >= 0 && count < GetItemCount())
        SetItemCount(count);
}

void CASCollectionProxy::OnContentChanged()
{
    ReleaseDroppedPools();
    if (m_EndChange)
        m_EndChange->Execute();
}

// Null for an index past the end; -1 converted to unsigned is 4294967295 and falls under the same
// test.
CASProxyBase* CASCollectionProxy::OpIndex(unsigned int index) const
{
    if (index >= m_Items.size())
        return nullptr;
    CASProxyPool* pool = m_Items[index];
    // A pool stays empty until the placement pass constructs its item.
    if (!pool || pool->GetProxyCount() == 0)
        return nullptr;
    CASProxyBase* first = pool->GetProxy(0);
    // Only the proxy at the start of the storage is the item's own.
    return static_cast<void*>(first) == pool->GetAddress(0) ? first : nullptr;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
