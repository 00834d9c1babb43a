/*
 * Counts the users of native fonts in a map from description to shared record. The first acquire
 * makes the font through a temporary CFont; later ones add a share to the record found, and
 * releasing the last share also removes the entry.
 */
#include "Zolva/Graphics/Fonts/CFontManager.h"

#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"
#include "Zolva/Graphics/Fonts/CFont.h"

namespace Zolva {
namespace Graphics {

CFontManager::CFontManager()
{
    m_Cache.max_load_factor(1.0f);
}

CFontManager::~CFontManager() {}

CTFontRef CFontManager::AcquireNativeFont(const IFontDescription& description)
{
    const CFontDescription key(description);
    Cache::iterator found = m_Cache.find(key);
    if (found != m_Cache.end())
    {
        found->second->AddShare();
        return static_cast<CTFontRef>(found->second->GetNative());
    }
    CFont temporary(key);
    // Detaching keeps the temporary's destructor from releasing the font that the record holds.
    CTFontRef font = temporary.DetachNativeFont();
    m_Cache.emplace(key, new CSharedNativeRecord(font, true));
    return font;
}

void CFontManager::ReleaseNativeFont(const IFontDescription& description)
{
    const CFontDescription key(description);
    Cache::iterator found = m_Cache.find(key);
    if (found == m_Cache.end())
        return;
    CSharedNativeRecord* entry = found->second;
    // The last share takes the entry out of the map first, so the map keeps no pointer to a
    // released record.
    if (entry->GetShareCount() == 1)
        m_Cache.erase(found);
    CSharedNativeRecord::Release(entry);
}

int CFontManager::GetUseCount(const IFontDescription& description) const
{
    Cache::const_iterator found = m_Cache.find(CFontDescription(description));
    return found == m_Cache.end() ? 0 : found->second->GetShareCount();
}

} // namespace Graphics
} // namespace Zolva
