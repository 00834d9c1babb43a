#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"
#include "Zolva/Graphics/Fonts/IFont.h"

namespace Zolva {
namespace Graphics {

class CFontManager;

// A font that borrows its native font from a font manager. A change of the description marks it stale; the next
// GetNativeFont gives the old native font back under the description it was acquired with and acquires one for
// the current description. The manager must outlive the font. GUI thread only.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    CSharedFont(const CSharedFont& other);
    // Releases the held native font under its acquisition key.
    ~CSharedFont() override;

    CSharedFont& operator=(const CSharedFont&) = delete;

    void CopyFrom(const IFontDescription& source) override;
    virtual void CopyFromFont(const IFont& source);
    IFont* Clone() const override;
    CTFontRef GetNativeFont() override;
    CTFontRef GetNativeFont() const override;

private:
    void OnDescriptionChanged();

    CFontManager* m_pManager;
    CTFontRef m_Native;
    CFontDescription m_Key;
    bool m_Acquired;
    bool m_Stale;
    Core::TCommand<CSharedFont> m_OnDescriptionChanged;
};

} // namespace Graphics
} // namespace Zolva
