#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"
#include "Zolva/Graphics/Fonts/IFont.h"

namespace Zolva {
namespace Graphics {

// A font that owns its native font. Every change of the description marks the native font stale; the next
// GetNativeFont makes a new one. GUI thread only.
class CFont : public CFontDescription, public virtual IFont
{
public:
    explicit CFont(const IFontDescription& description);
    CFont(const CFont& other);
    // Adopts the native font (as SetNativeFont) and starts up to date.
    explicit CFont(CTFontRef font);
    ~CFont() override;

    CFont& operator=(const CFont&) = delete;

    using CFontDescription::CopyFrom;
    // Copy the description only.
    virtual void CopyFromFont(const IFont& source);
    virtual void CopyFrom(const CFont& source);
    IFont* Clone() const override;
    CTFontRef GetNativeFont() override;
    CTFontRef GetNativeFont() const override;
    // Releases the current native font and adopts the given one (no extra retain), then describes it (or resets
    // the description for null); the font is up to date afterwards.
    virtual void SetNativeFont(CTFontRef font);
    // Hands the native font of the current description to the caller, who releases it.
    virtual CTFontRef DetachNativeFont();

private:
    void OnDescriptionChanged();

    CTFontRef m_Native;
    bool m_Stale;
    Core::TCommand<CFont> m_OnDescriptionChanged;
};

} // namespace Graphics
} // namespace Zolva
