#include "Zolva/Graphics/Text/CTextDrawer.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/AbbreviateText.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/Graphics/Text/MeasureTextExtent.h"

namespace Zolva {
namespace Graphics {

namespace {

const char kEllipsis[] = "...";

// Drops the last character, with all its UTF-8 bytes, so that the text stays valid UTF-8.
void DropLastCharacter(Core::CCharString& text)
{
    int length = text.GetLength() - 1;
    while (length > 0 && (static_cast<unsigned char>(text.GetString()[length]) & 0xC0) == 0x80)
        --length;
    text.Truncate(length > 0 ? length : 0);
}

} // namespace

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& source)
    : m_pSource(&source), m_pFont(GetDefaultFont().Clone()), m_TextColor(0, 0, 0), m_BackgroundColor(0, 0, 0),
      m_Transparent(false), m_FitWidth(true), m_FitHeight(true), m_Truncation(TextTruncationNone),
      m_OnTextChanged(this, &CTextDrawer::OnTextChanged)
{
    m_pSource->GetValueChangedEvent().AddListener(m_OnTextChanged);
    UpdateSize();
}

CTextDrawer::~CTextDrawer()
{
    m_pSource->GetValueChangedEvent().RemoveListener(&m_OnTextChanged);
    delete m_pFont;
}

const char* CTextDrawer::GetText() const
{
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
    surface.SetFont(*m_pFont);
    if (!m_Transparent)
    {
        surface.SetFillColor(m_BackgroundColor);
        surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(0, 0), size));
    }
    Core::CCharString text(GetText());
    if (m_Truncation != TextTruncationNone && surface.GetTextExtent(text).GetWidth() > size.GetWidth())
    {
        const Core::CCharString full(text);
        Core::CCharString shortened(text);
        while (!shortened.IsEmpty())
        {
            Core::CCharString measured;
            if (m_Truncation == TextTruncationAbbreviate)
            {
                shortened = CoreUtilities::AbbreviateText(full, shortened.GetLength() - 1, true);
                measured = shortened;
            }
            else
            {
                DropLastCharacter(shortened);
                measured = shortened;
                if (m_Truncation == TextTruncationEllipsis)
                    measured.Append(kEllipsis);
            }
            if (surface.GetTextExtent(measured).GetWidth() <= size.GetWidth())
                break;
        }
        if (shortened != full)
        {
            text = shortened;
            if (m_Truncation == TextTruncationEllipsis)
                text.Append(kEllipsis);
        }
    }
    surface.DrawTextInRectangle(text, Core::C2DRectangle(Core::C2DPoint(0, 0), size), m_Format);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    return true;
}

bool CTextDrawer::IsTransparent() const
{
    return m_Transparent;
}

void CTextDrawer::SetFont(const IFont& font)
{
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
    RequestRedraw();
    UpdateSize();
}

void CTextDrawer::UpdateSize()
{
    if (!m_FitWidth && !m_FitHeight)
        return;
    const Core::C2DSize current = GetSize();
    const Core::C2DSize measured = GetTextExtent(m_FitWidth ? 0 : current.GetWidth());
    SetSize(Core::C2DSize(m_FitWidth ? measured.GetWidth() : current.GetWidth(),
                          m_FitHeight ? measured.GetHeight() : current.GetHeight()));
}

} // namespace Graphics
} // namespace Zolva
