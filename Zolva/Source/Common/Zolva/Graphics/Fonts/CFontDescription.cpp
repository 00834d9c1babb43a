/*
 * Holds the attributes of a font and reports changes to them through one event. The setters go
 * through a compare-and-store step and notify after the new value is in place, while CopyFrom
 * replaces the whole set and notifies once. IsIdentical decides whether CopyFrom does anything, so
 * attributes it leaves out cannot trigger a copy by themselves. Fonts derived from this class
 * listen to the event to learn that their native font is out of date.
 */
#include "Zolva/Graphics/Fonts/CFontDescription.h"

namespace Zolva {
namespace Graphics {

CFontDescription::CFontDescription()
    : m_Width(0), m_Height(0), m_Quality(FontQualityAntiAlias), m_Weight(400), m_Italic(false), m_Underline(false),
      m_StyleFlag(false), m_Escapement(0.0f)
{
}

// CopyFrom runs as this class's own version here, because derived parts do not exist yet. A source
// identical to the default description leaves the default width, quality, underline and style flag
// in place.
CFontDescription::CFontDescription(const IFontDescription& source) : CFontDescription()
{
    Reset();
    CopyFrom(source);
}

CFontDescription::CFontDescription(const CFontDescription& other)
    : IFontDescription(), m_Face(other.m_Face), m_Width(other.m_Width), m_Height(other.m_Height),
      m_Quality(other.m_Quality), m_Weight(other.m_Weight), m_Italic(other.m_Italic), m_Underline(other.m_Underline),
      m_StyleFlag(other.m_StyleFlag), m_Escapement(other.m_Escapement)
{
}

CFontDescription::~CFontDescription() {}

namespace {

// Returns whether the member changed, which the setters use to decide on the notification.
template <class T>
bool Store(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

void CFontDescription::SetFace(const char* face)
{
    // Null counts as the empty face, so setting null on an empty face notifies nobody.
    if (m_Face == (face ? face : ""))
        return;
    m_Face = face ? face : "";
    m_ChangeEvent.Notify();
}

const char* CFontDescription::GetFace() const
{
    // The pointer belongs to m_Face; do not keep it past a change of the face or the life of the
    // description.
    return m_Face.GetString();
}

void CFontDescription::SetWidth(int width)
{
    if (Store(m_Width, width))
        m_ChangeEvent.Notify();
}

int CFontDescription::GetWidth() const
{
    return m_Width;
}

void CFontDescription::SetHeight(int height)
{
    if (Store(m_Height, height))
        m_ChangeEvent.Notify();
}

int CFontDescription::GetHeight() const
{
    return m_Height;
}

void CFontDescription::SetQuality(EFontQuality quality)
{
    // The cast gives both arguments the member's type, as Store deduces one T from the two.
    if (Store(m_Quality, static_cast<int32_t>(quality)))
        m_ChangeEvent.Notify();
}

EFontQuality CFontDescription::GetQuality() const
{
    return static_cast<EFontQuality>(m_Quality);
}

void CFontDescription::SetWeight(int weight)
{
    if (Store(m_Weight, weight))
        m_ChangeEvent.Notify();
}

int CFontDescription::GetWeight() const
{
    return m_Weight;
}

void CFontDescription::SetItalic(bool italic)
{
    if (Store(m_Italic, italic))
        m_ChangeEvent.Notify();
}

bool CFontDescription::GetItalic() const
{
    return m_Italic;
}

void CFontDescription::SetUnderline(bool underline)
{
    if (Store(m_Underline, underline))
        m_ChangeEvent.Notify();
}

bool CFontDescription::GetUnderline() const
{
    return m_Underline;
}

void CFontDescription::SetStyleFlag(bool flag)
{
    if (Store(m_StyleFlag, flag))
        m_ChangeEvent.Notify();
}

bool CFontDescription::GetStyleFlag() const
{
    return m_StyleFlag;
}

void CFontDescription::SetEscapement(float escapement)
{
    if (Store(m_Escapement, escapement))
        m_ChangeEvent.Notify();
}

float CFontDescription::GetEscapement() const
{
    return m_Escapement;
}

void CFontDescription::CopyFrom(const IFontDescription& source)
{
    // Example: with equal face, height 16, weight 400, italic flag and escapement, a source that
    // is underlined changes nothing here; if its height is 17, the underline is copied along with
    // the height.
    if (IsIdentical(*this, source))
        return;
    // The members are written directly instead of through the setters, so listeners never see a
    // half-copied description.
    m_Escapement = source.GetEscapement();
    m_Face = source.GetFace();
    m_Height = source.GetHeight();
    m_Italic = source.GetItalic();
    m_Quality = source.GetQuality();
    m_StyleFlag = source.GetStyleFlag();
    m_Underline = source.GetUnderline();
    m_Weight = source.GetWeight();
    m_Width = source.GetWidth();
    m_ChangeEvent.Notify();
}

void CFontDescription::CopyFromDescription(const CFontDescription& source)
{
    CopyFrom(static_cast<const IFontDescription&>(source));
}

void CFontDescription::Reset()
{
    CopyFrom(CFontDescription());
}

bool CFontDescription::IsIdentical(const IFontDescription& a, const IFontDescription& b)
{
    // The fields compared here must include whatever CFontDescriptionHash uses, or identical keys
    // could land in different buckets.
    return Core::CCharString::AreEqual(a.GetFace(), b.GetFace()) && a.GetHeight() == b.GetHeight() &&
           a.GetWeight() == b.GetWeight() && a.GetItalic() == b.GetItalic() && a.GetEscapement() == b.GetEscapement();
}

} // namespace Graphics
} // namespace Zolva
