/*
 * Converts between font descriptions and Core Text fonts and holds the process-wide font objects.
 * The default font is built by describing the system font and then acquiring a native font for
 * that description from the shared manager, which in turn calls CreateNativeFont. Heights are in
 * units of 3/4 point, so both directions scale the size.
 */
#include "Zolva/Graphics/Fonts/FontFunctions.h"

#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CFontManager.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace Graphics {

namespace {

// The system font, kept for the whole process.
struct SSystemFont
{
    SSystemFont() : m_Font(CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0.0, nullptr)) {}
    ~SSystemFont()
    {
        if (m_Font)
            CFRelease(m_Font);
    }
    CTFontRef m_Font;
};

// The default font: a shared font described from the system font, whose cache entry stays alive for the whole
// process.
struct SDefaultFont
{
    // CFont adopts the reference that GetSystemFont retained and releases it when the temporary
    // ends. Fetching the native font at once takes the share that keeps the cache entry alive.
    SDefaultFont() : m_Font(GetSharedFontManager(), CFont(GetSystemFont())) { m_Native = m_Font.GetNativeFont(); }
    CSharedFont m_Font;
    CTFontRef m_Native;
};

} // namespace

CTFontRef CreateNativeFont(const IFontDescription& description)
{
    // Fails when the face is not valid UTF-8, and the description then has no native font.
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, description.GetFace(), kCFStringEncodingUTF8);
    if (!name)
        return nullptr;
    // Height 16 gives 12 points.
    CTFontRef font = CTFontCreateWithName(name, static_cast<float>(description.GetHeight()) * 0.75, nullptr);
    if (!font)
    {
        CFRelease(name);
        return nullptr;
    }
    if (description.GetItalic() || description.GetUnderline() || description.GetWeight() == 700)
    {
        CTFontSymbolicTraits traits = 0;
        if (description.GetItalic())
            traits |= kCTFontItalicTrait;
        if (description.GetWeight() == 700)
            traits |= kCTFontBoldTrait;
        // Size 0.0 keeps the size of the original. Using traits as value and mask sets the
        // requested traits and leaves the others alone.
        CTFontRef copy = CTFontCreateCopyWithSymbolicTraits(font, 0.0, nullptr, traits, traits);
        // Without a matching face the copy is null, and the plain font is returned.
        if (copy)
        {
            CFRelease(font);
            font = copy;
        }
    }
    CFRelease(name);
    return font;
}

void DescribeNativeFont(CTFontRef font, IFontDescription& description)
{
    description.SetUnderline(false);
    description.SetStyleFlag(false);
    description.SetQuality(FontQualityClearType);
    description.SetEscapement(0.0f);
    description.SetWidth(0);
    // Cleared first, so the face stays empty if the family name cannot be read as ASCII.
    description.SetFace("");
    CFStringRef family = CTFontCopyFamilyName(font);
    if (family)
    {
        // The direct pointer may be null even for an ASCII name, hence the copy below. It points
        // into family, so the face is set before the release.
        if (const char* text = CFStringGetCStringPtr(family, kCFStringEncodingASCII))
            description.SetFace(text);
        else
        {
            // One byte for each character, as ASCII needs, plus the terminator.
            std::vector<char> buffer(static_cast<size_t>(CFStringGetLength(family)) + 1);
            if (CFStringGetCString(family, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingASCII))
                description.SetFace(buffer.data());
        }
        CFRelease(family);
    }
    // The factor lies slightly above 4/3, so truncation turns 12 points into 16 and not 15; 13
    // points give 17.
    description.SetHeight(static_cast<int>(CTFontGetSize(font) * 1.3333334f));
    const CTFontSymbolicTraits traits = CTFontGetSymbolicTraits(font);
    description.SetItalic((traits & kCTFontItalicTrait) != 0);
    description.SetWeight((traits & kCTFontBoldTrait) ? 700 : 400);
}

CTFontRef GetSystemFont()
{
    static SSystemFont systemFont;
    if (systemFont.m_Font)
        CFRetain(systemFont.m_Font);
    return systemFont.m_Font;
}

CFontManager& GetSharedFontManager()
{
    static CFontManager manager;
    return manager;
}

IFont& GetDefaultFont()
{
    // The manager and the system font are made first, so they are destroyed after the default font.
    GetSharedFontManager();
    // Drops the extra reference at once, as the call is needed just to construct the static.
    if (CTFontRef system = GetSystemFont())
        CFRelease(system);
    static SDefaultFont defaultFont;
    return defaultFont.m_Font;
}

IFontDescription& GetDefaultFontDescription()
{
    return GetDefaultFont();
}

bool LoadFontFile(const char* path)
{
    (void)path;
    return false;
}

void UnloadFontFile(const char* path)
{
    (void)path;
}

} // namespace Graphics
} // namespace Zolva
