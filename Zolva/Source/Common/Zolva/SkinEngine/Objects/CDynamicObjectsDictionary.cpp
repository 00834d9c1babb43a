#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"

#include "Zolva/Core/Containers/TMapKeyConverter.h"
#include "Zolva/Core/Containers/TStdConstIterator.h"
#include "Zolva/Core/Containers/TStdConstValueIterator.h"
#include "Zolva/Core/Containers/TStdIterator.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstring>
#include <new>

namespace Zolva {
namespace AppEngine {

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log) : m_pMessageLog(log) {}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    // One entry at a time, so that a listener of the removed event sees a consistent map, whatever it does. The
    // walk goes by position: a removal moves the last entry into the position just emptied, which is therefore
    // looked at again; a table grown by a listener is walked again from its start, as is one that still holds
    // entries added behind the walk.
    while (!m_Entries.empty())
    {
        std::size_t index = 0;
        for (Map::iterator position = m_Entries.At(index); position != m_Entries.end();
             position = m_Entries.At(index))
        {
            index = position.GetIndex();
            const unsigned generation = m_Entries.GetGeneration();
            RemoveEntry(position, nullptr);
            if (generation != m_Entries.GetGeneration())
                index = 0;
        }
    }
}

bool CDynamicObjectsDictionary::Add(const char* id, Runtime::IDynamicObject* object, bool owned)
{
    if (!id || !object)
    {
        // The refusal deletes an owned object.
        Holder refused(object, owned);
        return false;
    }
    // One lookup, with the dictionary's copy of the id, which shares the holder's block.
    Holder* holder = NewEntry(id, object, owned);
    const std::pair<Map::iterator, bool> added = m_Entries.insert(GetEntryKey(holder), holder);
    if (!added.second)
    {
        if (m_pMessageLog)
        {
            Core::CCharString message("'");
            message.Append(id);
            message.Append("' : this object identifier already exists, use another identifier.");
            m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
        }
        DeleteEntry(holder);
        return false;
    }
    Entry entry = {added.first->first, object};
    m_AddedEvent.Notify(entry);
    return true;
}

CDynamicObjectsDictionary::Holder* CDynamicObjectsDictionary::NewEntry(const char* id, Runtime::IDynamicObject* object,
                                                                       bool owned)
{
    const std::size_t length = std::strlen(id);
    void* block = ::operator new(sizeof(Holder) + length + 1);
    Holder* holder = new (block) Holder(object, owned);
    std::memcpy(static_cast<char*>(block) + sizeof(Holder), id, length + 1);
    return holder;
}

const char* CDynamicObjectsDictionary::GetEntryKey(const Holder* holder)
{
    return reinterpret_cast<const char*>(holder) + sizeof(Holder);
}

void CDynamicObjectsDictionary::DeleteEntry(Holder* holder)
{
    holder->~Holder();
    ::operator delete(static_cast<void*>(holder));
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Detach(const char* id, bool& owned)
{
    if (!id || m_Entries.empty())
        return nullptr;
    Map::iterator position = m_Entries.find(id);
    if (position == m_Entries.end())
        return nullptr;
    bool detached = false;
    Runtime::IDynamicObject* object = RemoveEntry(position, &detached);
    if (object)
        owned = detached;
    return object;
}

void CDynamicObjectsDictionary::Remove(const char* id)
{
    if (!id || m_Entries.empty())
        return;
    Map::iterator position = m_Entries.find(id);
    if (position != m_Entries.end())
        RemoveEntry(position, nullptr);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Find(const char* id)
{
    if (!id || m_Entries.empty())
        return nullptr;
    Map::iterator position = m_Entries.find(id);
    return position == m_Entries.end() ? nullptr : position->second->Get();
}

Containers::IIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetObjects()
{
    return new Containers::TStdIterator<Runtime::IDynamicObject, Map, CDicoConverter>(&m_Entries);
}

Containers::IConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetConstObjects() const
{
    return new Containers::TStdConstIterator<Runtime::IDynamicObject, Map, CDicoConstConverter>(&m_Entries);
}

Containers::IConstValueIterator<const char*>* CDynamicObjectsDictionary::GetIds() const
{
    return new Containers::TStdConstValueIterator<const char*, Map, Containers::TMapKeyConverter>(&m_Entries);
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_pMessageLog;
    m_pMessageLog = log;
    return previous;
}

Core::IMessageLog* CDynamicObjectsDictionary::GetMessageLog()
{
    return m_pMessageLog;
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetObjectAddedEvent()
{
    return m_AddedEvent;
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetObjectRemovedEvent()
{
    return m_RemovedEvent;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::RemoveEntry(Map::iterator position, bool* detached)
{
    Holder* holder = position->second;
    if (m_RemovedEvent.HasListeners())
    {
        // A listener may change the map (the position is then stale, and may even free this key): keep a copy of
        // the id and find the entry again afterwards.
        const Core::CCharString id(position->first);
        Entry entry = {position->first, holder->Get()};
        m_RemovedEvent.Notify(entry);
        position = m_Entries.find(id.GetString());
        if (position == m_Entries.end() || position->second != holder)
            return nullptr;
    }
    m_Entries.erase(position);
    Runtime::IDynamicObject* object = holder->Get();
    if (detached)
    {
        *detached = holder->IsOwned();
        holder->Detach();
    }
    // The key goes with its holder.
    DeleteEntry(holder);
    return detached ? object : nullptr;
}

} // namespace AppEngine
} // namespace Zolva
