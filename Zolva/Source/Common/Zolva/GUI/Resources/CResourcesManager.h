#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Graphics/Resources/CGraphicResourcesManager.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Graphics {
class CFontManager;
}

namespace GUI {

class ICursor;

// The process-wide keeper of the GUI resources that windows share: named cursors, the graphic resources cache
// and the font manager. One instance per loaded image, made on first use (thread-safe) and destroyed when the
// image unloads. Used on the GUI thread only.
class CResourcesManager
{
public:
    static CResourcesManager& GetInstance();

    // Clear(true).
    virtual ~CResourcesManager();

    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;

    // The process-wide font manager.
    Graphics::CFontManager& GetFontManager();
    // Clears the graphic resources cache with the flag, then deletes every named cursor and key; the bucket count
    // stays.
    void Clear(bool all);
    // A new clone of the cursor stored under the name, else a cursor from the platform's named-cursor loader (a
    // clone of it is stored); the caller owns it. None for an empty name or when nothing can be loaded (always on
    // this platform).
    ICursor* GetCursor(const char* name);
    // The number of named cursors and buckets of the map.
    std::size_t GetCursorCount() const { return m_NamedResources.size(); }
    std::size_t GetBucketCount() const { return m_NamedResources.bucket_count(); }

    // The images and masks that skins load.
    Graphics::CGraphicResourcesManager m_GraphicResources;

private:
    CResourcesManager();

    // Keys are new[] copies owned by the map; cursors are owned.
    typedef boost::unordered_map<const char*, ICursor*, CoreUtilities::CCharStringHash, CoreUtilities::CCharEquals>
        CursorMap;

    CursorMap m_NamedResources;
};

} // namespace GUI
} // namespace Zolva
