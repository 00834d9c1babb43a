/*
 * Keeps a process-wide map from model file path to an owned model and its user count. Add starts
 * an entry, Find gives access to it, and Release counts it down until the model is deleted.
 */
#include "Zolva/Audio/Plugin/Model/CSharedModelsRegistry.h"

#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CSharedModelsRegistry::CSharedModelsRegistry()
{
    m_Entries.max_load_factor(1.0f);
}

CSharedModelsRegistry::~CSharedModelsRegistry()
{
    for (Entries::value_type& entry : m_Entries)
        delete entry.second.m_pModel;
    m_Entries.clear();
}

CSharedModelsRegistry& CSharedModelsRegistry::Get()
{
    static CSharedModelsRegistry s_Registry;
    return s_Registry;
}

CSharedModelsRegistry::SEntry* CSharedModelsRegistry::Find(const char* path)
{
    if (!path)
        return nullptr;
    const Entries::iterator found = m_Entries.find(Core::CCharString(path));
    return found == m_Entries.end() ? nullptr : &found->second;
}

bool CSharedModelsRegistry::Add(const char* path, AppEngine::ISkinModel* model)
{
    // Ownership passes in even on failure, so the caller must not touch the model after false.
    if (!path || !model || Find(path))
    {
        delete model;
        return false;
    }
    m_Entries.emplace(Core::CCharString(path), SEntry{model, 1});
    return true;
}

bool CSharedModelsRegistry::Release(const char* path)
{
    SEntry* entry = Find(path);
    // With two users the first Release leaves 1 and returns false; the second reaches 0 and goes
    // on to delete.
    if (!entry || --entry->m_Users > 0)
        return false;
    // The last user: the model goes first, while the entry still holds it; then the entry leaves the map.
    delete entry->m_pModel;
    entry->m_pModel = nullptr;
    m_Entries.erase(Core::CCharString(path));
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
