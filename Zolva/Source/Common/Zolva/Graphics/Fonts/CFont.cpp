/*
 * Ties a font description to a native font made on demand. Setters inherited from the description
 * fire its change event, whose listener here just sets the stale flag; the next GetNativeFont then
 * releases the old native font and makes one from the current description.
 */
#include "Zolva/Graphics/Fonts/CFont.h"

#include "Zolva/Graphics/Fonts/FontFunctions.h"

namespace Zolva {
namespace Graphics {

CFont::CFont(const IFontDescription& description)
    : CFontDescription(description), m_Native(nullptr), m_Stale(true),
      m_OnDescriptionChanged(this, &CFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
}

// The copy takes no native font from the source; it starts stale and makes its own.
CFont::CFont(const CFont& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_Native(nullptr), m_Stale(true),
      m_OnDescriptionChanged(this, &CFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
}

CFont::CFont(CTFontRef font) : m_Native(nullptr), m_Stale(true), m_OnDescriptionChanged(this, &CFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
    SetNativeFont(font);
}

CFont::~CFont()
{
    // The command is a member and is destroyed before the event in the base class, so it has to be
    // removed here.
    GetChangeEvent().RemoveListener(&m_OnDescriptionChanged);
    if (m_Native)
        CFRelease(m_Native);
}

void CFont::OnDescriptionChanged()
{
    m_Stale = true;
}

void CFont::CopyFromFont(const IFont& source)
{
    CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

void CFont::CopyFrom(const CFont& source)
{
    CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

CTFontRef CFont::GetNativeFont()
{
    if (m_Stale)
    {
        // A pointer returned earlier may be invalid after this, so callers fetch the font again
        // after a change.
        if (m_Native)
            CFRelease(m_Native);
        m_Native = CreateNativeFont(*this);
        m_Stale = false;
    }
    return m_Native;
}

CTFontRef CFont::GetNativeFont() const
{
    return const_cast<CFont*>(this)->GetNativeFont();
}

void CFont::SetNativeFont(CTFontRef font)
{
    if (m_Native)
        CFRelease(m_Native);
    m_Native = font;
    if (font)
        DescribeNativeFont(font, *this);
    else
        Reset();
    // Has to come last: the description changes above notify the listener, which marks the font
    // stale, and the next GetNativeFont would then replace the adopted font.
    m_Stale = false;
}

CTFontRef CFont::DetachNativeFont()
{
    CTFontRef font = GetNativeFont();
    m_Native = nullptr;
    // The font counts as up to date without a native font, so GetNativeFont returns null until the
    // description changes.
    m_Stale = false;
    return font;
}

} // namespace Graphics
} // namespace Zolva
