/*
 * Turns changes of a stored count into items built or torn down by the factory. ChangeCount stores
 * the count, UpdateItems loops until the factory holds that many, and ResizeItems carries out one
 * step with its notifications. Two flags hold UpdateItems back: m_Updating while a resize is
 * running, and m_HasTemplateItem while a template item occupies index 0. After PreCompile has
 * built a template item, RemoveTemplateItem has to run before a stored count takes effect.
 */
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItem.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItemFactory.h"

#include <charconv>

namespace Zolva {
namespace AppEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* id)
    : m_Count(0), m_Id(id), m_ItemName("item_id"), m_pFactory(nullptr), m_PreCompiled(false),
      m_HasTemplateItem(false), m_Updating(false)
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    DestroyItems();
    m_DestroyingEvent.Notify(*this);
    delete m_pFactory;
}

void CSkinCollectionBase::DestroyItems()
{
    if (m_HasTemplateItem)
    {
        DisconnectTemplateItem();
        RemoveTemplateItem();
    }
    m_Count = 0;
    UpdateItems();
}

int CSkinCollectionBase::GetCount() const
{
    return m_Count;
}

Core::TIArgEventProvider<int>& CSkinCollectionBase::GetCountChangingEvent()
{
    return m_CountChangingEvent;
}

Core::IEventProvider& CSkinCollectionBase::GetCountChangedEvent()
{
    return m_CountChangedEvent;
}

void CSkinCollectionBase::SetItemName(const char* name)
{
    if (name)
        m_ItemName = name;
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    if (factory == m_pFactory)
        return;
    if (m_pFactory)
    {
        // The old factory's items go with it.
        const int count = m_Count;
        DestroyItems();
        // DestroyItems left the count at 0; putting it back lets the new factory build as many
        // items as the old one had.
        m_Count = count;
        delete m_pFactory;
    }
    m_pFactory = factory;
    UpdateItems();
}

Core::CCharString CSkinCollectionBase::GetItemId(int index) const
{
    Core::CCharString name(m_Id);
    AppendItemIndex(name, index);
    return name;
}

void CSkinCollectionBase::AppendItemIndex(Core::CCharString& name, int index)
{
    name.Append("[");
    if (index >= 0)
    {
        // Sixteen characters hold any 32-bit index. to_chars writes no terminator, so the length
        // is passed on: index 12 appends "[12]".
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), index);
        name.AppendChars(digits, static_cast<int>(written.ptr - digits));
    }
    name.Append("]");
}

void CSkinCollectionBase::SetItemAttributes(Containers::CNamedAttributes&, int)
{
}

bool CSkinCollectionBase::PrepareSources()
{
    return true;
}

void CSkinCollectionBase::ChangeCount(int count)
{
    const int previous = m_Count;
    // Stored before any notification, so a listener that calls GetCount already sees the new
    // value, and a change made during a resize is found by the loop in UpdateItems.
    m_Count = count < 0 ? 0 : count;
    if (!m_pFactory)
    {
        // Without items the count is all there is: whoever follows it (a FOREACH, the count parameter) hears of
        // every change.
        if (m_Count != previous)
        {
            m_CountChangingEvent.Notify(m_Count);
            m_CountChangedEvent.Notify();
        }
        return;
    }
    UpdateItems();
}

void CSkinCollectionBase::UpdateItems()
{
    if (!m_pFactory || m_HasTemplateItem || m_Updating)
        return;
    m_Updating = true;
    int held = m_pFactory->GetCount();
    while (held != m_Count)
    {
        // The step works on a copy because a listener or an item may change m_Count meanwhile. If
        // the count goes from 2 to 5 and a listener then sets 3, this step still builds up to 5
        // and the next one shrinks to 3.
        const int count = m_Count;
        ResizeItems(held, count);
        held = m_pFactory->GetCount();
        // A factory that did not follow is not asked again.
        if (held != count)
            break;
    }
    m_Updating = false;
}

void CSkinCollectionBase::ResizeItems(int held, int count)
{
    m_CountChangingEvent.Notify(count);
    const int delta = count - held;
    m_pFactory->BeginResize(delta);
    if (delta > 0)
    {
        for (int index = held; index < count; ++index)
        {
            Containers::CNamedAttributes attributes;
            attributes.SetValue(m_ItemName.GetString(), GetItemId(index).GetString());
            SetItemAttributes(attributes, index);
            m_pFactory->CreateItem(index, attributes);
        }
    }
    else
    {
        // All leaving items are disconnected before the first is destroyed, so none of them is
        // still connected when a neighbour goes. From 5 to 3, items 3 and 4 are disconnected, then
        // 3 and 4 destroyed.
        for (int index = count; index < held; ++index)
        {
            if (ISkinCollectionItem* item = m_pFactory->GetItem(index))
                item->Disconnect();
        }
        // Ascending order needs the remaining indices to stay put, so a factory may drop the
        // emptied slots only in EndResize.
        for (int index = count; index < held; ++index)
            m_pFactory->DestroyItem(index);
    }
    m_pFactory->EndResize(delta);
    m_CountChangedEvent.Notify();
}

void CSkinCollectionBase::DisconnectItems(int first, int end)
{
    if (!m_pFactory)
        return;
    const int held = m_pFactory->GetCount();
    // The caller's end may come from a stored count that the factory has not reached, for example
    // 5 while it holds just the template item.
    if (end > held)
        end = held;
    for (int index = first < 0 ? 0 : first; index < end; ++index)
    {
        if (ISkinCollectionItem* item = m_pFactory->GetItem(index))
            item->Disconnect();
    }
}

bool CSkinCollectionBase::PreCompile()
{
    if (!m_pFactory)
        return true;
    if (m_PreCompiled)
        return true;
    // Marked before the sources are prepared, so a chain of sources that leads back here returns
    // at once instead of recursing without end.
    m_PreCompiled = true;
    const bool result = PrepareSources();
    if (m_pFactory->GetCount() == 0)
    {
        Containers::CNamedAttributes attributes;
        attributes.SetValue(m_ItemName.GetString(), GetItemId(-1).GetString());
        SetItemAttributes(attributes, -1);
        // Set before the build, so a count change arriving during it is stored and does not resize
        // around the template item. No count events are sent, as the count itself stays the same.
        m_HasTemplateItem = true;
        m_pFactory->BeginResize(1);
        m_pFactory->CreateTemplateItem(0, attributes);
        m_pFactory->EndResize(1);
    }
    return result;
}

void CSkinCollectionBase::DisconnectTemplateItem()
{
    // Without the flag, index 0 would be an ordinary item, which must stay connected.
    if (!m_HasTemplateItem || !m_pFactory || m_pFactory->GetCount() < 1)
        return;
    if (ISkinCollectionItem* item = m_pFactory->GetItem(0))
        item->Disconnect();
}

void CSkinCollectionBase::RemoveTemplateItem()
{
    if (m_HasTemplateItem && m_pFactory && m_pFactory->GetCount() >= 1)
    {
        m_pFactory->BeginResize(-1);
        m_pFactory->DestroyItem(0);
        m_pFactory->EndResize(-1);
    }
    const bool hadTemplateItem = m_HasTemplateItem;
    // Cleared before UpdateItems, which does nothing while it is set. A count of 4 stored
    // meanwhile now builds items 0 to 3.
    m_HasTemplateItem = false;
    m_PreCompiled = false;
    if (hadTemplateItem)
        UpdateItems();
}

void CSkinCollectionBase::Disconnect()
{
    if (m_pFactory)
        DisconnectItems(0, m_pFactory->GetCount());
}

} // namespace AppEngine
} // namespace Zolva
