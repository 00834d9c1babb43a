/*
 * Keeps this collection's count equal to the smallest count among its sources by listening to
 * their events. A count-changing event disconnects surplus items early, a count-changed event
 * recomputes the minimum and hands it to ChangeCount, and a destroying event clears the entry's
 * pointer but keeps its name. The listeners are members registered by address, so the sources have
 * to be left before this object goes.
 */
#include "Zolva/SkinEngine/Collections/CForEachSkinCollection.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"


namespace Zolva {
namespace AppEngine {

CForEachSkinCollection::CForEachSkinCollection(const char* id)
    : CSkinCollectionBase(id), m_OnSourceCountChanging(this, &CForEachSkinCollection::OnSourceCountChanging),
      m_OnSourceChanged(this, &CForEachSkinCollection::OnSourceChanged),
      m_OnSourceDestroying(this, &CForEachSkinCollection::OnSourceDestroying)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    Disconnect();
}

void CForEachSkinCollection::ConnectCollection(const char* name, DataModel::IConstCollection& source)
{
    // As its own source the collection could never grow, because its current count would take part
    // in the minimum.
    if (&source == static_cast<DataModel::IConstCollection*>(this))
        return;
    m_Sources.push_back(CSource{Core::CCharString(name), &source});
    source.GetCountChangedEvent().AddListener(&m_OnSourceChanged);
    source.GetCountChangingEvent().AddListener(&m_OnSourceCountChanging);
    // Only a skin collection announces its destruction; any other source must stay alive until
    // Disconnect has run.
    if (CSkinCollectionBase* collection = dynamic_cast<CSkinCollectionBase*>(&source))
        collection->GetDestroyingEvent().AddListener(&m_OnSourceDestroying);
    ChangeCount(ComputeCount());
}

void CForEachSkinCollection::OnSourceDestroying(DataModel::IConstCollection& source)
{
    bool found = false;
    // The loop goes on after a match because one source may be connected under several names.
    for (CSource& entry : m_Sources)
    {
        if (entry.m_pSource == &source)
        {
            Leave(source);
            entry.m_pSource = nullptr;
            found = true;
        }
    }
    if (found)
        ChangeCount(ComputeCount());
}

void CForEachSkinCollection::Leave(DataModel::IConstCollection& source)
{
    source.GetCountChangedEvent().RemoveListener(&m_OnSourceChanged);
    source.GetCountChangingEvent().RemoveListener(&m_OnSourceCountChanging);
    if (CSkinCollectionBase* collection = dynamic_cast<CSkinCollectionBase*>(&source))
        collection->GetDestroyingEvent().RemoveListener(&m_OnSourceDestroying);
}

int CForEachSkinCollection::ComputeCount() const
{
    if (m_Sources.empty())
        return 0;
    // Counts of 4, 2 and 7 give 2; an entry whose source went counts as 0 and so empties the
    // collection.
    int count = m_Sources.front().m_pSource ? m_Sources.front().m_pSource->GetCount() : 0;
    for (const CSource& source : m_Sources)
    {
        const int own = source.m_pSource ? source.m_pSource->GetCount() : 0;
        if (own < count)
            count = own;
    }
    return count < 0 ? 0 : count;
}

void CForEachSkinCollection::OnSourceCountChanging(int count)
{
    // With 3 items here, a source going from 8 to 5 changes nothing, while one going to 1
    // disconnects items 1 and 2.
    if (!GetItemFactory() || count >= GetCount())
        return;
    DisconnectItems(count, GetCount());
}

void CForEachSkinCollection::OnSourceChanged()
{
    ChangeCount(ComputeCount());
}

void CForEachSkinCollection::Disconnect()
{
    // Items go first, while the sources they refer to are still connected; the stored count is
    // left as it is.
    CSkinCollectionBase::Disconnect();
    for (CSource& source : m_Sources)
    {
        if (source.m_pSource)
            Leave(*source.m_pSource);
    }
    m_Sources.clear();
}

void CForEachSkinCollection::SetItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    for (const CSource& source : m_Sources)
    {
        Core::CCharString key(source.m_Name);
        key.Append("_");
        key.Append(GetItemName());
        Core::CCharString value(source.m_Name);
        AppendItemIndex(value, index);
        attributes.SetValue(key.GetString(), value.GetString());
    }
}

bool CForEachSkinCollection::PrepareSources()
{
    bool result = true;
    for (const CSource& source : m_Sources)
    {
        // The call stands left of the && so that it runs even after an earlier source answered
        // false.
        if (source.m_pSource)
            result = source.m_pSource->PreCompile() && result;
    }
    return result;
}

} // namespace AppEngine
} // namespace Zolva
