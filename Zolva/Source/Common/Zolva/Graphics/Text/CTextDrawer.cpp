/*
 * Paints the text of an observed value source and, when asked, keeps the drawer's size fitted to
 * it. Changes to the source, font, format or fit flags lead to UpdateSize, which measures the text
 * and sets the size; Draw later paints into that size, shortening text that is too wide if
 * truncation is on. The source is only referenced and must outlive the drawer, while the font is a
 * clone the drawer owns.
 */
#include "Zolva/Graphics/Text/CTextDrawer.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/AbbreviateText.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"
#include "Zolva/Graphics/Text/MeasureTextExtent.h"

#include <algorithm>
#include <string>

namespace Zolva {
namespace Graphics {

namespace {

const char kEllipsis[] = "...";

// The longest start of the text (the first `count` bytes, cut back to a character) that fits; count 0 is empty.
Core::CCharString LeadingBytes(const Core::CCharString& text, int count)
{
    // Steps back while the byte after the cut continues a UTF-8 sequence. For "aé" (three bytes)
    // and count 2, the next byte is a continuation, so the cut moves to 1 and leaves "a".
    while (count > 0 && count < text.GetLength() &&
           (static_cast<unsigned char>(text.GetString()[count]) & 0xC0) == 0x80)
        --count;
    Core::CCharString result;
    result.AssignLeft(text, count);
    return result;
}

} // namespace

// Expects a text already found too wide. Halving keeps the measurements few: 65,536 bytes take 16.
Core::CCharString CTextDrawer::ShortenToWidth(IDrawSurface& surface, const Core::CCharString& full, int width) const
{
    // The candidate of `count`: the first count bytes, with the ellipsis when truncating so; abbreviated to count
    // characters when abbreviating.
    auto candidate = [&](int count) {
        if (m_Truncation == TextTruncationAbbreviate)
            return CoreUtilities::AbbreviateText(full, count, true);
        Core::CCharString shortened = LeadingBytes(full, count);
        if (m_Truncation == TextTruncationEllipsis)
            shortened.Append(kEllipsis);
        return shortened;
    };
    // The full text does not fit and the empty candidate is the last resort; widths grow with the count, so the
    // longest fitting candidate lies where halving the interval finds it.
    int fits = 0;
    // With 10 bytes of which 6 fit, the loop tries 5 (fits), 7 (too wide) and 6 (fits), then
    // stops.
    int tooWide = full.GetLength();
    while (tooWide - fits > 1)
    {
        const int middle = fits + (tooWide - fits) / 2;
        if (surface.GetTextExtent(candidate(middle)).GetWidth() <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    // If nothing longer fits, count 0 is used without having been measured; with the ellipsis
    // setting that is "..." alone, even in a narrower drawer.
    return candidate(fits);
}

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& source)
    : m_pSource(&source), m_pFont(GetDefaultFont().Clone()), m_TextColor(0, 0, 0), m_BackgroundColor(0, 0, 0),
      m_Transparent(false), m_FitWidth(true), m_FitHeight(true), m_Truncation(TextTruncationNone),
      m_OnTextChanged(this, &CTextDrawer::OnTextChanged)
{
    // Listening starts once the members are set up; the first UpdateSize then fits the drawer to
    // the source's present text.
    m_pSource->GetValueChangedEvent().AddListener(m_OnTextChanged);
    UpdateSize();
}

CTextDrawer::~CTextDrawer()
{
    // Unregistered first, so that the source cannot call back into a destroyed drawer.
    m_pSource->GetValueChangedEvent().RemoveListener(&m_OnTextChanged);
    delete m_pFont;
}

const char* CTextDrawer::GetText() const
{
    // A null value reads as empty text, so callers need no null check.
    const char* text = m_pSource->GetValue();
    return text ? text : "";
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    const Core::C2DSize size = GetSize();
    surface.SaveState();
    surface.SetPenColor(m_TextColor);
    surface.SetTransparentMode(m_Transparent);
    // Must precede the truncation below, which measures in the surface's current font.
    surface.SetFont(*m_pFont);
    if (!m_Transparent)
    {
        surface.SetFillColor(m_BackgroundColor);
        surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(0, 0), size));
    }
    // Only the laid-out part of the value can show.
    const char* value = GetText();
    Core::CCharString text(std::string(value, LaidOutTextLength(value)).c_str());
    if (m_Truncation != TextTruncationNone && surface.GetTextExtent(text).GetWidth() > size.GetWidth())
        text = ShortenToWidth(surface, text, size.GetWidth());
    surface.DrawTextInRectangle(text, Core::C2DRectangle(Core::C2DPoint(0, 0), size), m_Format);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    // Every point counts as a hit, whatever the text, transparency or size.
    return true;
}

bool CTextDrawer::IsTransparent() const
{
    return m_Transparent;
}

void CTextDrawer::SetFont(const IFont& font)
{
    // Cloned before the old font is deleted, so passing a reference to the drawer's own font
    // works.
    IFont* clone = font.Clone();
    delete m_pFont;
    m_pFont = clone;
    RequestRedraw();
    UpdateSize();
}

void CTextDrawer::SetTextFormat(const CTextFormat& format)
{
    m_Format = format;
    RequestRedraw();
    UpdateSize();
}

void CTextDrawer::SetTextColor(const Core::CRGBColor& color)
{
    if (color == m_TextColor)
        return;
    // Colours do not affect the measured size, so a redraw is enough.
    m_TextColor = color;
    RequestRedraw();
}

void CTextDrawer::SetBackgroundColor(const Core::CRGBColor& color)
{
    if (color == m_BackgroundColor)
        return;
    m_BackgroundColor = color;
    RequestRedraw();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_Transparent)
        return;
    m_Transparent = transparent;
    RequestRedraw();
}

void CTextDrawer::SetFitToText(bool fit)
{
    SetFitToText(fit, fit);
}

void CTextDrawer::SetFitToText(bool fitWidth, bool fitHeight)
{
    // Turning both flags off keeps the last fitted size, as UpdateSize then returns at once.
    if (fitWidth == m_FitWidth && fitHeight == m_FitHeight)
        return;
    m_FitWidth = fitWidth;
    m_FitHeight = fitHeight;
    UpdateSize();
}

void CTextDrawer::SetTextTruncation(ETextTruncation truncation)
{
    if (truncation == m_Truncation)
        return;
    // Fitting measures the untruncated text, so this setting cannot change the size.
    m_Truncation = truncation;
    RequestRedraw();
}

Core::C2DSize CTextDrawer::GetTextExtent(int maxWidth, IDrawSurface* surface) const
{
    return MeasureTextExtent(GetText(), m_Format, maxWidth, m_pFont, surface);
}

void CTextDrawer::UpdateFitSize()
{
    UpdateSize();
}

void CTextDrawer::OnTextChanged()
{
    // Requested explicitly, since a new text may measure the same as the old one or the size may
    // be fixed.
    RequestRedraw();
    UpdateSize();
}

void CTextDrawer::UpdateSize()
{
    if (!m_FitWidth && !m_FitHeight)
        return;
    const Core::C2DSize current = GetSize();
    // A fitted width is measured without a limit (0), a fixed one with itself as the limit. With
    // only the height fitted and a width of 100, the text is measured within 100 pixels and only
    // the height changes. A measured side of 20,000 is capped at 16,384.
    const Core::C2DSize measured = GetTextExtent(m_FitWidth ? 0 : current.GetWidth());
    SetSize(Core::C2DSize(m_FitWidth ? std::min(measured.GetWidth(), kMaxFittedTextSide) : current.GetWidth(),
                          m_FitHeight ? std::min(measured.GetHeight(), kMaxFittedTextSide) : current.GetHeight()));
}

} // namespace Graphics
} // namespace Zolva
