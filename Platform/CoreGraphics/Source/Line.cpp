/*
 * Lays out, measures and draws a single line of text in one font and colour. Creation copies the
 * text and resolves the attributes once, so later calls need only the line object. Measuring goes
 * through a scaled font and drawing through the context's cairo object, both with hinting off so
 * that their widths agree.
 */
#include "Objects.h"

#include "CoreFoundation/CFNumber.h"

#include <algorithm>

extern "C" {
const CFStringRef kCTFontAttributeName = CFStringCreateWithCString(kCFAllocatorDefault, "NSFont", kCFStringEncodingUTF8);
const CFStringRef kCTForegroundColorAttributeName =
    CFStringCreateWithCString(kCFAllocatorDefault, "CTForegroundColor", kCFStringEncodingUTF8);
const CFStringRef kCTUnderlineStyleAttributeName =
    CFStringCreateWithCString(kCFAllocatorDefault, "NSUnderline", kCFStringEncodingUTF8);
}

namespace {

struct Metrics
{
    double m_Ascent;
    double m_Descent;
    double m_Leading;
    cairo_text_extents_t m_Text;
};

Metrics Measure(CTLineRef line)
{
    cairo_scaled_font_t* scaled = CGStandIn::CreateScaledFont(line->m_Font);
    cairo_font_extents_t font;
    cairo_scaled_font_extents(scaled, &font);
    Metrics metrics;
    metrics.m_Ascent = font.ascent;
    metrics.m_Descent = font.descent;
    // The line gap is what the height has beyond ascent and descent: 15 - 11 - 3 gives 1, while a
    // height of 13 gives 0 instead of -1.
    metrics.m_Leading = std::max(0.0, font.height - font.ascent - font.descent);
    cairo_scaled_font_text_extents(scaled, line->m_Text.c_str(), &metrics.m_Text);
    cairo_scaled_font_destroy(scaled);
    return metrics;
}

} // namespace

CTStandInLine::~CTStandInLine()
{
    if (m_Font)
        CFRelease(m_Font);
}

extern "C" {

CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string)
{
    if (!string)
        return nullptr;
    CTStandInLine* line = new CTStandInLine;
    line->m_Text = CGStandIn::GetText(CFAttributedStringGetString(string));
    // The attributes at index 0 stand for the whole string; later runs are not looked at.
    CFDictionaryRef attributes = CFAttributedStringGetAttributes(string, 0, nullptr);
    CTFontRef font = static_cast<CTFontRef>(CFDictionaryGetValue(attributes, kCTFontAttributeName));
    if (font)
    {
        // The destructor releases m_Font, so a borrowed font needs a reference of its own; the
        // default font below already comes with one.
        CFRetain(font);
        line->m_Font = font;
    }
    else
        line->m_Font = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 12.0, nullptr);
    CGColorRef color = static_cast<CGColorRef>(
        const_cast<void*>(CFDictionaryGetValue(attributes, kCTForegroundColorAttributeName)));
    // The components are copied, so the line keeps no reference to the colour.
    if (color)
        std::copy(color->m_Components, color->m_Components + 4, line->m_Color);
    CFNumberRef underline = static_cast<CFNumberRef>(CFDictionaryGetValue(attributes, kCTUnderlineStyleAttributeName));
    int32_t style = 0;
    // Any style but none gives the same single underline.
    if (underline && CFNumberGetValue(underline, kCFNumberSInt32Type, &style))
        line->m_Underline = style != kCTUnderlineStyleNone;
    if (!line->m_Font)
    {
        CFRelease(line);
        return nullptr;
    }
    return line;
}

double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading)
{
    if (!line)
        return 0;
    const Metrics metrics = Measure(line);
    if (ascent)
        *ascent = metrics.m_Ascent;
    if (descent)
        *descent = metrics.m_Descent;
    if (leading)
        *leading = metrics.m_Leading;
    return metrics.m_Text.x_advance;
}

CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context)
{
    (void)context;
    if (!line)
        return CGRectNull;
    const cairo_text_extents_t extents = Measure(line).m_Text;
    // Cairo's y points down, so the bottom edge is negated: a y_bearing of -9 with a height of 11
    // gives y = -2, two units below the baseline.
    return CGRectMake(extents.x_bearing, -(extents.y_bearing + extents.height), extents.width, extents.height);
}

void CTLineDraw(CTLineRef line, CGContextRef context)
{
    if (!line || !context || line->m_Text.empty())
        return;
    // Glyph space (y down, as cairo lays out text) → text space (y up) → user space through the text matrix.
    const CGAffineTransform inner =
        CGAffineTransformConcat(CGAffineTransformMakeScale(1, -1), context->m_TextMatrix);
    // Must be paired with End; the early return above comes before it, so nothing is left open.
    CGStandIn::Begin(context, inner);
    cairo_t* cr = context->m_Cairo;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, context->m_State.m_Antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, line->m_Font->m_Face);
    cairo_set_font_size(cr, line->m_Font->m_Size);
    CGStandIn::SetSource(context, line->m_Color);
    cairo_new_path(cr);
    // The origin is enough, because the text position is already the translation of the text
    // matrix.
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, line->m_Text.c_str());
    if (line->m_Underline)
    {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line->m_Text.c_str(), &extents);
        const double size = line->m_Font->m_Size;
        // cairo_show_text leaves a current point after the last glyph, so the path starts afresh.
        cairo_new_path(cr);
        // Positive y is below the baseline here. At size 50 the bar starts 5 down and is 3 thick;
        // at size 12 the thickness of 0.72 is raised to 1.
        cairo_rectangle(cr, 0, size * 0.1, extents.x_advance, std::max(1.0, size * 0.06));
        cairo_fill(cr);
    }
    CGStandIn::End(context);
}

} // extern "C"
