/*
 * Keeps font settings for tests and builds a CTFont from them on demand. GetNativeFont makes the
 * native font at the first request and keeps it in m_Native; the setters that call Forget release
 * it, so the next request makes a new one. The handle belongs to this object: a caller who needs
 * it beyond such a setter or the font's end must retain it.
 */
#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Graphics/Fonts/IFont.h"

#include <CoreText/CTFont.h>

namespace GraphicsTest {

// A plain font for surface tests: its native font is made on every change of face, height or traits.
class CTestFont : public Zolva::Graphics::IFont
{
public:
    explicit CTestFont(const char* face = "DejaVu Sans", int height = 16) : m_Face(face), m_Height(height) {}
    // Leaves m_Native null in the copy. A member-wise copy would share the handle without a
    // retain, and both destructors would release it.
    CTestFont(const CTestFont& other)
        : m_Face(other.m_Face), m_Height(other.m_Height), m_Quality(other.m_Quality), m_Weight(other.m_Weight),
          m_Italic(other.m_Italic), m_Underline(other.m_Underline), m_Escapement(other.m_Escapement)
    {
    }
    ~CTestFont() override { Forget(); }

    void SetFace(const char* face) override { m_Face = face; Forget(); }
    const char* GetFace() const override { return m_Face.GetString(); }
    void SetWidth(int) override {}
    int GetWidth() const override { return 0; }
    void SetHeight(int height) override { m_Height = height; Forget(); }
    int GetHeight() const override { return m_Height; }
    // Quality plays no part in making the native font, so the cached one stays.
    void SetQuality(Zolva::Graphics::EFontQuality quality) override { m_Quality = quality; }
    Zolva::Graphics::EFontQuality GetQuality() const override { return m_Quality; }
    void SetWeight(int weight) override { m_Weight = weight; Forget(); }
    int GetWeight() const override { return m_Weight; }
    void SetItalic(bool italic) override { m_Italic = italic; Forget(); }
    bool GetItalic() const override { return m_Italic; }
    void SetUnderline(bool underline) override { m_Underline = underline; }
    bool GetUnderline() const override { return m_Underline; }
    void SetStyleFlag(bool) override {}
    bool GetStyleFlag() const override { return false; }
    void SetEscapement(float escapement) override { m_Escapement = escapement; }
    float GetEscapement() const override { return m_Escapement; }

    IFont* Clone() const override { return new CTestFont(*this); }
    // The cast selects the const overload; without it the method would call itself for ever.
    CTFontRef GetNativeFont() override { return static_cast<const CTestFont*>(this)->GetNativeFont(); }
    CTFontRef GetNativeFont() const override
    {
        if (!m_Native)
        {
            CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, m_Face.GetString(), kCFStringEncodingUTF8);
            // The height is in pixels and the native size in points: 16 * 0.75 = 12.
            m_Native = CTFontCreateWithName(name, m_Height * 0.75, nullptr);
            CFRelease(name);
        }
        return m_Native;
    }

private:
    void Forget()
    {
        // CFRelease must not be given null, and clearing the field afterwards prevents a second
        // release.
        if (m_Native)
            CFRelease(m_Native);
        m_Native = nullptr;
    }

    Zolva::Core::CCharString m_Face;
    int m_Height;
    Zolva::Graphics::EFontQuality m_Quality = Zolva::Graphics::FontQualityAntiAlias;
    int m_Weight = 400;
    bool m_Italic = false;
    bool m_Underline = false;
    float m_Escapement = 0;
    mutable CTFontRef m_Native = nullptr;
};

} // namespace GraphicsTest
