#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Text/ETextTruncation.h"

namespace Zolva {
namespace Graphics {

class IFont;

// The drawer of one observed text in its rectangle, with its own font (a clone), colours and text format. It can
// size itself to the text (fit width and height, both on by default) and shorten a text that is too wide. Only the
// laid-out part of the text (LaidOutTextLength) is measured, shortened and drawn. The
// text source is not owned and must outlive the drawer; every change of it requests one redraw (at the old size)
// and one size update. GUI thread only.
class CTextDrawer : public C2DGraphicsBase
{
public:
    explicit CTextDrawer(Core::TIConstValue<const char*>& source);
    ~CTextDrawer() override;

    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;

    // Draws the text (the update region is not used).
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // Every point hits.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Keeps a clone; requests a redraw and updates the size.
    void SetFont(const IFont& font);
    const IFont& GetFont() const { return *m_pFont; }
    // Always requests a redraw and updates the size, even for the same format.
    void SetTextFormat(const CTextFormat& format);
    CTextFormat GetTextFormat() const { return m_Format; }
    void SetTextColor(const Core::CRGBColor& color);
    Core::CRGBColor GetTextColor() const { return m_TextColor; }
    void SetBackgroundColor(const Core::CRGBColor& color);
    Core::CRGBColor GetBackgroundColor() const { return m_BackgroundColor; }
    void SetTransparent(bool transparent);
    void SetFitToText(bool fit);
    void SetFitToText(bool fitWidth, bool fitHeight);
    void SetTextTruncation(ETextTruncation truncation);
    ETextTruncation GetTextTruncation() const { return m_Truncation; }
    // The text's size in the drawer's font and format (maximum width 0: no limit), on the surface or a scratch one.
    Core::C2DSize GetTextExtent(int maxWidth, IDrawSurface* surface = nullptr) const;
    // Measures the current text again and takes its size in the fitted directions, at most kMaxFittedTextSide
    // each way; nothing when not fitting.
    void UpdateFitSize();

private:
    // The text shortened by the truncation mode until it fits the width: the longest fitting start of it (with the
    // ellipsis when truncating so), or the abbreviation of the longest fitting length; empty (or the ellipsis
    // alone) when nothing fits. About log2 of the text's length measurements on the surface.
    Core::CCharString ShortenToWidth(IDrawSurface& surface, const Core::CCharString& full, int width) const;
    void OnTextChanged();
    void UpdateSize();
    const char* GetText() const;

    Core::TIConstValue<const char*>* m_pSource;
    IFont* m_pFont;
    CTextFormat m_Format;
    Core::CRGBColor m_TextColor;
    Core::CRGBColor m_BackgroundColor;
    bool m_Transparent;
    bool m_FitWidth;
    bool m_FitHeight;
    ETextTruncation m_Truncation;
    Core::TCommand<CTextDrawer> m_OnTextChanged;
};

} // namespace Graphics
} // namespace Zolva
