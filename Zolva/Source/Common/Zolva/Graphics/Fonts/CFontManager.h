#pragma once

#include "Zolva/Graphics/Fonts/CFontDescription.h"
#include "Zolva/Graphics/Fonts/CFontDescriptionEquals.h"
#include "Zolva/Graphics/Fonts/CFontDescriptionHash.h"

#include <CoreText/CTFont.h>

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Graphics {

class CSharedNativeRecord;

// A cache that shares one native font among all descriptions with the same identity (face, height, weight,
// italic, escapement). Every acquire is paired with one release of an identical description; the last release
// frees the native font. A null native font is cached like any other. Not synchronised: GUI thread only.
// Destroying the manager frees its keys only; entries still in use are not released.
class CFontManager
{
public:
    CFontManager();
    virtual ~CFontManager();

    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    // The shared native font of the description (owned by the cache), made on first use.
    virtual CTFontRef AcquireNativeFont(const IFontDescription& description);
    virtual void ReleaseNativeFont(const IFontDescription& description);

    int GetEntryCount() const { return static_cast<int>(m_Cache.size()); }
    // The use count of the description's entry, 0 without one.
    int GetUseCount(const IFontDescription& description) const;

private:
    typedef boost::unordered_map<CFontDescription, CSharedNativeRecord*, CFontDescriptionHash, CFontDescriptionEquals>
        Cache;
    Cache m_Cache;
};

} // namespace Graphics
} // namespace Zolva
