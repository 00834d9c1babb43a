// The style vocabulary shared by the elements: style scope, font and text attributes, cursor and small keyword
// sets.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// Keeps the font and text colour that nested elements inherit, and turns text attributes into
// drawer settings. OpenStyleScope derives a new font and colour from the current ones and pushes
// them on two parallel stacks, the colour packed into an integer. The getters read the top of
// those stacks, or the base state when they are empty. ApplyTextAttributes uses the getters, so an
// element must open its scope first for its own font and colour to count.
std::uint32_t PackStyleColor(const Core::CRGBColor& color)
{
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: (255, 128, 0) packs to
    // 0xFF8000. UnpackStyleColor must keep the same order.
    return (std::uint32_t(color.GetRed()) << 16) | (std::uint32_t(color.GetGreen()) << 8) | color.GetBlue();
}

Core::CRGBColor UnpackStyleColor(std::uint32_t color)
{
    return Core::CRGBColor((unsigned char)((color >> 16) & 0xFF), (unsigned char)((color >> 8) & 0xFF),
                           (unsigned char)(color & 0xFF));
}

} // namespace

// The reference points at a font owned by the stack entry. Pushing further scopes leaves it valid,
// since the font lives on the heap, but it dies with its entry.
const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
    return m_FontStack.empty() ? m_BaseState.GetFont() : *m_FontStack.back();
}

Core::CRGBColor CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return UnpackStyleColor(m_TextColorStack.empty() ? m_BaseState.m_TextColor : m_TextColorStack.back());
}

void CSkinUIElementsHandler::OpenStyleScope(const Containers::IConstNamedAttributes& attributes)
{
    // A copy is changed, not the enclosing font, so siblings that follow still inherit the
    // unmodified one.
    std::unique_ptr<Graphics::CSharedFont> font(new Graphics::CSharedFont(GetCurrentFont()));
    m_AttributeVocabulary.ApplyFontAttributes(*font, attributes);
    const Core::CRGBColor color = Containers::GetColorAttribute(attributes, "text_color", GetCurrentTextColor());
    // Both stacks grow by one entry per scope, even when the element sets no style, so closing a
    // scope must pop both.
    m_FontStack.push_back(std::move(font));
    m_TextColorStack.push_back(PackStyleColor(color));
}

bool CSkinUIElementsHandler::ApplyTextAttributes(Graphics::CTextDrawer& drawer,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    drawer.SetFont(GetCurrentFont());
    drawer.SetTextColor(GetCurrentTextColor());
    drawer.SetTransparent(true);

    // Without a known "fit_text" value the drawer keeps the truncation it had.
    if (Containers::IsAttributeValue(attributes, "fit_text", "truncate"))
        drawer.SetTextTruncation(Graphics::TextTruncationTruncate);
    else if (Containers::IsAttributeValue(attributes, "fit_text", "ellipsis"))
        drawer.SetTextTruncation(Graphics::TextTruncationEllipsis);
    else if (Containers::IsAttributeValue(attributes, "fit_text", "abbreviate"))
        drawer.SetTextTruncation(Graphics::TextTruncationAbbreviate);

    // Starting from a fresh format replaces whatever the drawer held. FitTextElementSize edits the
    // drawer's format, so it has to run after this method or its word-break change is lost.
    Graphics::CTextFormat format;
    format.SetSingleLine(!Containers::IsAttributeValue(attributes, "multiline", "true"));
    format.SetWordBreak(Containers::IsAttributeValue(attributes, "word_break", "true"));
    // Unknown or missing alignments fall through to centre on both axes.
    if (Containers::IsAttributeValue(attributes, "text_h_align", "left"))
        format.SetHAlign(Core::Align::HAlignLeft);
    else if (Containers::IsAttributeValue(attributes, "text_h_align", "right"))
        format.SetHAlign(Core::Align::HAlignRight);
    else
        format.SetHAlign(Core::Align::HAlignCenter);
    if (Containers::IsAttributeValue(attributes, "text_v_align", "top"))
        format.SetVAlign(Core::Align::VAlignTop);
    else if (Containers::IsAttributeValue(attributes, "text_v_align", "bottom"))
        format.SetVAlign(Core::Align::VAlignBottom);
    else
        format.SetVAlign(Core::Align::VAlignCenter);
    drawer.SetTextFormat(format);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
