/*
 * Hands out cursors by name from a map filled on first request, and gives access to the shared
 * font manager. The map and the callers hold separate clones, so either side can delete its own
 * without touching the other's.
 */
#include "Zolva/GUI/Resources/CResourcesManager.h"

#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"

#include <cstring>

namespace Zolva {
namespace GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager s_Instance;
    return s_Instance;
}

// 17 buckets: the first prime above 10 in the map's bucket-count list.
CResourcesManager::CResourcesManager() : m_NamedResources(17)
{
    m_NamedResources.max_load_factor(1.0f);
}

CResourcesManager::~CResourcesManager()
{
    Clear(true);
}

Graphics::CFontManager& CResourcesManager::GetFontManager()
{
    return Graphics::GetSharedFontManager();
}

void CResourcesManager::Clear(bool all)
{
    m_GraphicResources.Clear(all);
    for (auto& entry : m_NamedResources)
    {
        // The key is freed while its entry is still in the map, so no lookup may happen before the
        // clear() below.
        delete entry.second;
        delete[] entry.first;
    }
    m_NamedResources.clear();
}

ICursor* CResourcesManager::GetCursor(const char* name)
{
    if (!name || !*name)
        return nullptr;
    const auto found = m_NamedResources.find(name);
    if (found != m_NamedResources.end())
        return found->second->Clone();
    NSCursor* native = LoadCursor(name);
    if (!native)
        return nullptr;
    CCursor* cursor = new CCursor(native);
    const std::size_t length = std::strlen(name);
    // The map stores the pointer, not the text, so it needs a copy that outlives the caller's
    // string; "hand" takes 5 bytes with its terminator.
    char* key = new char[length + 1];
    std::memcpy(key, name, length + 1);
    m_NamedResources.emplace(key, cursor->Clone());
    return cursor;
}

} // namespace GUI
} // namespace Zolva
