/*
 * Borrows native fonts from the manager and keeps the description each was acquired with as m_Key.
 * A change just sets the stale flag; the exchange with the manager waits for the next
 * GetNativeFont, so several changes in a row cost one exchange.
 */
#include "Zolva/Graphics/Fonts/CSharedFont.h"

#include "Zolva/Graphics/Fonts/CFontManager.h"

namespace Zolva {
namespace Graphics {

CSharedFont::CSharedFont(CFontManager& manager)
    : m_pManager(&manager), m_Native(nullptr), m_Acquired(false), m_Stale(true),
      m_OnDescriptionChanged(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
}

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : CFontDescription(description), m_pManager(&manager), m_Native(nullptr), m_Acquired(false), m_Stale(true),
      m_OnDescriptionChanged(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
}

// The copy does not take over the source's share; it acquires its own on its first GetNativeFont.
CSharedFont::CSharedFont(const CSharedFont& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_pManager(other.m_pManager), m_Native(nullptr),
      m_Acquired(false), m_Stale(true), m_OnDescriptionChanged(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().AddListener(m_OnDescriptionChanged);
}

CSharedFont::~CSharedFont()
{
    // m_Acquired is tested instead of the pointer because a null native font also holds a share.
    // The current description may have changed since, so m_Key is used.
    if (m_Acquired)
        m_pManager->ReleaseNativeFont(m_Key);
    GetChangeEvent().RemoveListener(&m_OnDescriptionChanged);
}

void CSharedFont::OnDescriptionChanged()
{
    m_Stale = true;
}

void CSharedFont::CopyFrom(const IFontDescription& source)
{
    CFontDescription::CopyFrom(source);
}

void CSharedFont::CopyFromFont(const IFont& source)
{
    CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

CTFontRef CSharedFont::GetNativeFont()
{
    if (m_Stale)
    {
        // The old share goes first, so if it was the last one its native font is freed, even when
        // the new description is identical.
        if (m_Acquired)
            m_pManager->ReleaseNativeFont(m_Key);
        m_Native = m_pManager->AcquireNativeFont(*this);
        // If the old key is identical this copies nothing, which is enough, since the manager
        // finds the entry by identity.
        m_Key.CopyFrom(*this);
        m_Acquired = true;
        m_Stale = false;
    }
    return m_Native;
}

CTFontRef CSharedFont::GetNativeFont() const
{
    return const_cast<CSharedFont*>(this)->GetNativeFont();
}

} // namespace Graphics
} // namespace Zolva
