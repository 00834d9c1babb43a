/*
 * Creates fonts by asking fontconfig for a face and wrapping the answer for cairo. The three
 * creating functions settle the family, size and traits and then go through Match, which records
 * what was found rather than what was asked for. Ascent and descent come from a temporary cairo
 * font without hinting. The system font's face and size are shared settings guarded by a mutex.
 */
#include "CoreGraphicsStandIn/StandIn.h"
#include "Objects.h"

#include <cairo-ft.h>

#include <mutex>

namespace {

// Guards the two settings below; hold it for both reading and writing them.
std::mutex gSettingsMutex;
std::string gSystemFace = "DejaVu Sans";
double gSystemSize = 13.0;

// Finds the face of a family with the traits through fontconfig; fontconfig answers its closest match for an
// unknown family. Null when fontconfig finds nothing at all.
CTStandInFont* Match(const std::string& family, CGFloat size, CTFontSymbolicTraits traits, bool requireTraits)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, (traits & kCTFontItalicTrait) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WEIGHT, (traits & kCTFontBoldTrait) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddDouble(pattern, FC_SIZE, size);
    // Fontconfig needs both substitutions, the configured rules and then the defaults, before it
    // matches.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The match is a pattern of its own, so the request can go at once.
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    FcChar8* matchedFamily = nullptr;
    int slant = FC_SLANT_ROMAN;
    int weight = FC_WEIGHT_REGULAR;
    // A property missing from the match leaves the variable as initialised, hence the plain
    // defaults above. The family string belongs to the match and is copied into the font below.
    FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    CTFontSymbolicTraits found = 0;
    // An oblique request can be answered with an italic face, so any slant other than roman
    // counts.
    if (slant != FC_SLANT_ROMAN)
        found |= kCTFontItalicTrait;
    // Heavier weights than bold count as bold, while semi-bold does not.
    if (weight >= FC_WEIGHT_BOLD)
        found |= kCTFontBoldTrait;
    // The comparison is exact in both directions: a missing bold fails the call, and so does a
    // bold that was not asked for.
    if (requireTraits && found != traits)
    {
        FcPatternDestroy(match);
        return nullptr;
    }
    CTStandInFont* font = new CTStandInFont;
    font->m_Family = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : family;
    font->m_Size = size;
    font->m_Traits = found;
    // The font now owns the match, and the destructor releases it.
    font->m_Pattern = match;
    font->m_Face = cairo_ft_font_face_create_for_pattern(match);
    return font;
}

cairo_font_extents_t GetExtents(CTFontRef font);

} // namespace

CTStandInFont::~CTStandInFont()
{
    if (m_Face)
        cairo_font_face_destroy(m_Face);
    if (m_Pattern)
        FcPatternDestroy(m_Pattern);
}

namespace CGStandIn {

// Makes a cairo font whose em is m_Size units, with an identity device matrix, so its measurements
// do not depend on any context. The font must not be null, and the caller destroys the result.
cairo_scaled_font_t* CreateScaledFont(CTFontRef font)
{
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, font->m_Size, font->m_Size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinted metrics would be rounded to whole units; without hinting they scale evenly with the
    // size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(font->m_Face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

} // namespace CGStandIn

namespace {

// Builds and destroys a scaled font on each call, so callers that need the metrics often do well
// to keep them.
cairo_font_extents_t GetExtents(CTFontRef font)
{
    cairo_scaled_font_t* scaled = CGStandIn::CreateScaledFont(font);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    cairo_scaled_font_destroy(scaled);
    return extents;
}

} // namespace

namespace CGStandIn {

// Returns a copy, which does not depend on the string's lifetime; a null pointer becomes empty
// text.
std::string GetText(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? std::string(text) : std::string();
}

} // namespace CGStandIn

extern "C" {

// Each setting changes only when its argument is usable: a null or empty face with size 15 changes
// just the size. Fonts already created keep their own face and size.
void CTStandInSetSystemFont(const char* face, double size)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    if (face && *face)
        gSystemFace = face;
    if (size > 0)
        gSystemSize = size;
}

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix)
{
    if (!name)
    {
        CGStandIn::Report("CTFontCreateWithName without a name");
        return nullptr;
    }
    if (matrix)
    {
        CGStandIn::Report("CTFontCreateWithName: font matrices are not implemented");
        return nullptr;
    }
    // An unknown name still gives a font, the closest match, so a caller who cares should compare
    // the family name afterwards.
    return Match(CGStandIn::GetText(name), size > 0 ? size : 12.0, 0, false);
}

CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform* matrix,
                                             CTFontSymbolicTraits value, CTFontSymbolicTraits mask)
{
    if (!font)
        return nullptr;
    if (matrix)
    {
        CGStandIn::Report("CTFontCreateCopyWithSymbolicTraits: font matrices are not implemented");
        return nullptr;
    }
    // Match reports only these two traits, so any other bit in the request would make its exact
    // comparison fail.
    const CTFontSymbolicTraits known = kCTFontItalicTrait | kCTFontBoldTrait;
    // Bits in the mask come from value and the others from the font: a bold font with italic in
    // both value and mask asks for bold italic.
    const CTFontSymbolicTraits traits = ((font->m_Traits & ~mask) | (value & mask)) & known;
    return Match(font->m_Family, size > 0 ? size : font->m_Size, traits, true);
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size, CFStringRef language)
{
    (void)language;
    if (type != kCTFontSystemFontType)
    {
        CGStandIn::Report("CTFontCreateUIFontForLanguage: font type %u is not implemented", type);
        return nullptr;
    }
    std::string face;
    double defaultSize;
    {
        // The settings are copied under the lock so that the slower font lookup runs without it.
        std::lock_guard<std::mutex> lock(gSettingsMutex);
        face = gSystemFace;
        defaultSize = gSystemSize;
    }
    return Match(face, size > 0 ? size : defaultSize, 0, false);
}

// Gives the family that was matched, which may differ from the one requested. The caller releases
// the string.
CFStringRef CTFontCopyFamilyName(CTFontRef font)
{
    return font ? CFStringCreateWithCString(kCFAllocatorDefault, font->m_Family.c_str(), kCFStringEncodingUTF8)
                : nullptr;
}

CGFloat CTFontGetSize(CTFontRef font)
{
    return font ? font->m_Size : 0;
}

CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font)
{
    return font ? font->m_Traits : 0;
}

CGFloat CTFontGetAscent(CTFontRef font)
{
    return font ? GetExtents(font).ascent : 0;
}

CGFloat CTFontGetDescent(CTFontRef font)
{
    return font ? GetExtents(font).descent : 0;
}

} // extern "C"
