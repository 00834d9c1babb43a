#pragma once

#include "Zolva/Graphics/Fonts/EFontQuality.h"

namespace Zolva {
namespace Graphics {

// A font described by value; the native font is made from it only when something draws or measures text.
class IFontDescription
{
public:
    // Family name, UTF-8; GetFace never returns null.
    virtual void SetFace(const char* face) = 0;
    virtual const char* GetFace() const = 0;
    // Character width in pixels; 0 means automatic.
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    // Font height in pixels (4/3 of the point size).
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetQuality(EFontQuality quality) = 0;
    virtual EFontQuality GetQuality() const = 0;
    // 400 normal, 700 bold; other weights draw regular.
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool GetItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool GetUnderline() const = 0;
    // A third style attribute, stored and copied only.
    virtual void SetStyleFlag(bool flag) = 0;
    virtual bool GetStyleFlag() const = 0;
    // Text angle in degrees.
    virtual void SetEscapement(float escapement) = 0;
    virtual float GetEscapement() const = 0;
    virtual ~IFontDescription() {}
};

} // namespace Graphics
} // namespace Zolva
