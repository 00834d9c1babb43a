#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/Fonts/IFontDescription.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

// A font description by value with its change event. Setters notify only when the value changes. Two
// descriptions are identical (IsIdentical, the font cache's key equality) when face, height, weight, italic flag
// and escapement are equal; width, quality, underline and the style flag are drawing attributes outside it.
// GUI thread only.
class CFontDescription : public virtual IFontDescription
{
public:
    // Face "", width 0, height 0, quality anti-aliased, weight 400, no italic, underline or style flag, escapement 0.
    CFontDescription();
    explicit CFontDescription(const IFontDescription& source);
    // Copies every attribute; the copy's change event is new and has no listeners.
    CFontDescription(const CFontDescription& other);
    ~CFontDescription() override;

    CFontDescription& operator=(const CFontDescription&) = delete;

    void SetFace(const char* face) override;
    const char* GetFace() const override;
    void SetWidth(int width) override;
    int GetWidth() const override;
    void SetHeight(int height) override;
    int GetHeight() const override;
    void SetQuality(EFontQuality quality) override;
    EFontQuality GetQuality() const override;
    void SetWeight(int weight) override;
    int GetWeight() const override;
    void SetItalic(bool italic) override;
    bool GetItalic() const override;
    void SetUnderline(bool underline) override;
    bool GetUnderline() const override;
    void SetStyleFlag(bool flag) override;
    bool GetStyleFlag() const override;
    void SetEscapement(float escapement) override;
    float GetEscapement() const override;

    // Nothing when the source is identical; otherwise copies all nine attributes and notifies once.
    virtual void CopyFrom(const IFontDescription& source);
    virtual void CopyFromDescription(const CFontDescription& source);
    // Copies from a default description (same early-out).
    void Reset();

    Core::CEventProvider& GetChangeEvent() { return m_ChangeEvent; }

    static bool IsIdentical(const IFontDescription& a, const IFontDescription& b);

private:
    Core::CCharString m_Face;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_Quality;
    int32_t m_Weight;
    bool m_Italic;
    bool m_Underline;
    bool m_StyleFlag;
    float m_Escapement;
    Core::CEventProvider m_ChangeEvent;
};

} // namespace Graphics
} // namespace Zolva
