#pragma once

// The objects behind the CoreGraphics, CoreText and ImageIO stand-in references (not part of their interface).

#include "CoreFoundationStandIn/Object.h"
#include "CoreGraphics/CoreGraphics.h"
#include "CoreText/CoreText.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

struct CGStandInColorSpace : CFStandInObject
{
    explicit CGStandInColorSpace(CGColorSpaceModel model) : CFStandInObject(kOther), m_Model(model) {}
    const CGColorSpaceModel m_Model;
};

struct CGStandInColor : CFStandInObject
{
    CGStandInColor() : CFStandInObject(kOther) {}
    CGFloat m_Components[4] = {0, 0, 0, 1};
};

struct CGStandInDataProvider : CFStandInObject
{
    CGStandInDataProvider() : CFStandInObject(kOther) {}
    ~CGStandInDataProvider() override
    {
        if (m_Release)
            m_Release(m_Info, m_Data, m_Size);
    }
    void* m_Info = nullptr;
    const void* m_Data = nullptr;
    size_t m_Size = 0;
    CGDataProviderReleaseDataCallback m_Release = nullptr;
};

struct CGStandInImage : CFStandInObject
{
    CGStandInImage() : CFStandInObject(kOther) {}
    ~CGStandInImage() override
    {
        CGDataProviderRelease(m_Provider);
        CGColorSpaceRelease(m_Space);
    }
    size_t m_Width = 0;
    size_t m_Height = 0;
    size_t m_BitsPerComponent = 0;
    size_t m_BitsPerPixel = 0;
    size_t m_BytesPerRow = 0;
    CGBitmapInfo m_BitmapInfo = 0;
    CGColorSpaceRef m_Space = nullptr;
    CGDataProviderRef m_Provider = nullptr;
    // Byte offset of the first pixel inside the provider's bytes (sub-images).
    size_t m_Offset = 0;
};

struct CGStandInContext : CFStandInObject
{
    enum Format
    {
        kGrey8,
        kRGB555,
        kARGB32
    };

    // What save and restore cover.
    struct State
    {
        CGAffineTransform m_CTM;
        CGFloat m_Stroke[4];
        CGFloat m_Fill[4];
        CGFloat m_Alpha;
        CGFloat m_LineWidth;
        bool m_Antialias;
        // Clip bounds in the device space of the context (y up).
        CGRect m_DeviceClip;
    };

    struct PathElement
    {
        bool m_Move;
        CGPoint m_Point;
    };

    CGStandInContext() : CFStandInObject(kOther) {}
    ~CGStandInContext() override;

    // 2 window, 4 bitmap.
    int m_Type = 4;
    unsigned char* m_Data = nullptr;
    size_t m_Width = 0;
    size_t m_Height = 0;
    size_t m_BytesPerRow = 0;
    size_t m_BitsPerComponent = 0;
    size_t m_BitsPerPixel = 0;
    CGBitmapInfo m_BitmapInfo = 0;
    CGColorSpaceRef m_Space = nullptr;
    Format m_Format = kARGB32;
    // Formats cairo lacks are drawn through 32-bit pixels, converted in before and out after each operation.
    std::vector<uint32_t> m_Scratch;
    cairo_surface_t* m_Surface = nullptr;
    cairo_t* m_Cairo = nullptr;
    State m_State;
    std::vector<State> m_Saved;
    // The text matrix with the text position as its translation.
    CGAffineTransform m_TextMatrix = {1, 0, 0, 1, 0, 0};
    std::vector<PathElement> m_Path;
};

struct CGStandInLayer : CFStandInObject
{
    CGStandInLayer() : CFStandInObject(kOther) {}
    ~CGStandInLayer() override
    {
        CGContextRelease(m_Context);
        delete[] m_Pixels;
    }
    CGSize m_Size = {0, 0};
    unsigned char* m_Pixels = nullptr;
    CGContextRef m_Context = nullptr;
};

struct CTStandInFont : CFStandInObject
{
    CTStandInFont() : CFStandInObject(kOther) {}
    ~CTStandInFont() override;
    std::string m_Family;
    CGFloat m_Size = 12.0;
    CTFontSymbolicTraits m_Traits = 0;
    FcPattern* m_Pattern = nullptr;
    cairo_font_face_t* m_Face = nullptr;
};

struct CTStandInLine : CFStandInObject
{
    CTStandInLine() : CFStandInObject(kOther) {}
    ~CTStandInLine() override;
    std::string m_Text;
    CTFontRef m_Font = nullptr;
    CGFloat m_Color[4] = {0, 0, 0, 1};
    bool m_Underline = false;
};

namespace CGStandIn {

// Prints "CoreGraphics stand-in: <message>" and a new line on the standard error.
void Report(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Bracket every cairo operation on a context: Begin brings the pixels in and sets cairo's matrix to the CTM
// (composed with `inner`, applied first); End writes them back.
void Begin(CGStandInContext* context, const CGAffineTransform& inner = CGAffineTransformIdentity);
void End(CGStandInContext* context);
// The colour of a source with the context's alpha applied.
void SetSource(CGStandInContext* context, const CGFloat color[4]);

// The image's pixels as premultiplied 32-bit pixels in a new cairo surface whose pixels live in `storage`; null
// (with a message) for a layout the stand-in cannot read.
cairo_surface_t* CreateImageSurface(CGImageRef image, std::vector<uint32_t>& storage);
// Draws a cairo surface of the given size scaled into a user-space rectangle, top row at the rectangle's
// maximum y.
void DrawSurfaceInRect(CGStandInContext* context, cairo_surface_t* surface, double width, double height,
                       CGRect rect);

// A scaled font of the font's face and size with hinting off, so that measuring and drawing agree.
cairo_scaled_font_t* CreateScaledFont(CTFontRef font);

// A string's UTF-8 text.
std::string GetText(CFStringRef string);

} // namespace CGStandIn
