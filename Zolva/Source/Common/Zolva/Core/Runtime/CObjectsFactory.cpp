/*
 * Maps joined class and interface ids to factories and forwards creation to the factory found.
 * Registration, lookup and removal all build their key with MakeKey, so they agree on its form.
 * The map owns its key texts but not the factories, so a factory must stay alive as long as it can
 * still be asked for objects.
 */
#include "Zolva/Core/Runtime/CObjectsFactory.h"

#include <cstring>

namespace Zolva {
namespace Runtime {

CObjectsFactory::CObjectsFactory()
{
    m_Factories.max_load_factor(1.0f);
}

CObjectsFactory::~CObjectsFactory()
{
    // The keys dangle once freed, so nothing may search the map between this loop and clear().
    for (Map::iterator it = m_Factories.begin(); it != m_Factories.end(); ++it)
        delete[] it->first;
    m_Factories.clear();
}

CObjectsFactory& CObjectsFactory::GetInstance()
{
    static CObjectsFactory s_Instance;
    return s_Instance;
}

void CObjectsFactory::MakeKey(Zolva::Core::CCharString& out, const char* classId, const char* interfaceId)
{
    out.Assign(classId);
    out.Append("-");
    out.Append(interfaceId);
}

bool CObjectsFactory::IsRegistered(const char* classId, const char* interfaceId) const
{
    Zolva::Core::CCharString key;
    MakeKey(key, classId, interfaceId);
    // The map hashes and compares the characters, not the pointer, so a temporary key finds the
    // stored copy.
    return m_Factories.find(key.GetString()) != m_Factories.end();
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    if (!factory)
        return false;
    Zolva::Core::CCharString key;
    MakeKey(key, classId, interfaceId);
    if (m_Factories.find(key.GetString()) != m_Factories.end())
        return false;
    // The local key dies on return, so the map gets its own copy. The check above ensures that the
    // insertion succeeds and the copy is not leaked.
    m_Factories.emplace(key.Duplicate(), factory);
    return true;
}

void CObjectsFactory::Unregister(const char* classId, const char* interfaceId)
{
    Zolva::Core::CCharString key;
    MakeKey(key, classId, interfaceId);
    Map::iterator it = m_Factories.find(key.GetString());
    if (it == m_Factories.end())
        return;
    // Saved because erase destroys the entry; the text is freed only afterwards, so it stays valid
    // during the erase.
    const char* text = it->first;
    m_Factories.erase(it);
    delete[] text;
}

void* CObjectsFactory::CreateObject(const char* classId, const char* interfaceId)
{
    Zolva::Core::CCharString key;
    MakeKey(key, classId, interfaceId);
    Map::const_iterator it = m_Factories.find(key.GetString());
    if (it == m_Factories.end())
        return nullptr;
    // Both ids are passed on, so one factory can serve several pairs.
    return it->second->CreateObject(classId, interfaceId);
}

bool RegisterType(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance().Register(classId, interfaceId, factory);
}

void UnregisterType(const char* classId, const char* interfaceId)
{
    CObjectsFactory::GetInstance().Unregister(classId, interfaceId);
}

bool ImplementsInterface(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().IsRegistered(classId, interfaceId);
}

void* CreateObject(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().CreateObject(classId, interfaceId);
}

void* CreateObject(const char* id)
{
    // This overload comes from IObjectFactory; without the using declaration in the class, the
    // two-argument override would hide it.
    return CObjectsFactory::GetInstance().CreateObject(id);
}

} // namespace Runtime
} // namespace Zolva
