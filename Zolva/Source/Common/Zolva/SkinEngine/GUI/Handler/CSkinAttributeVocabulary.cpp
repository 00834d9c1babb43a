// The style vocabulary shared by the elements: style scope, font and text attributes, cursor and small keyword
// sets.

#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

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

// The decimal integer at the start of the text; false when no character was consumed.
bool ReadStyleSizeNumber(const char* text, int& value)
{
    // strtol skips leading blanks, takes a sign and stops at the first character that is no digit:
    // "50%" gives 50, "+2" gives 2 and "-2" gives -2. The sign and the percent mark stay in the
    // text, where the callers look for them separately.
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // Text without a leading number, such as "large" or an empty string, leaves the value
    // untouched, and the callers then leave the font as it is.
    if (end == text)
        return false;
    value = int(number);
    return true;
}

bool StyleTextHas(const char* text, char c)
{
    return std::strchr(text, c) != nullptr;
}

bool StyleTextIsRelative(const char* text)
{
    // The sign counts wherever it stands in the text, so a negative number is a decrement, not an
    // absolute size.
    return StyleTextHas(text, '+') || StyleTextHas(text, '-');
}

// "font_height" and "font_width": a percentage of the current value, then a signed value is added to it.
void ApplyStyleDimension(const char* text, int current, Graphics::IFontDescription& font,
                         void (Graphics::IFontDescription::*setter)(int))
{
    // The two tests below are steps, not alternatives. With a current value of 20, "50%" sets 10,
    // "+2" sets 22, and "+50%" first becomes 10 and then 30. The percentage is integer arithmetic:
    // 50% of 15 is 7.
    int value = 0;
    if (!text || !ReadStyleSizeNumber(text, value))
        return;
    if (StyleTextHas(text, '%'))
        value = current * value / 100;
    if (StyleTextIsRelative(text))
        value = current + value;
    (font.*setter)(value);
}

struct SStyleCursorName
{
    const char* m_Name;
    int m_Id;
};

// Names are compared with strcmp, so case matters: "Ibeam" is found, "ibeam" is not. A new cursor
// needs just a row here.
const SStyleCursorName kStyleCursorNames[] = {
    {"normal", GUI::kCursorNormal},       {"hand", GUI::kCursorHand},
    {"cross", GUI::kCursorCross},         {"wait", GUI::kCursorWait},
    {"up", GUI::kCursorUp},               {"size", GUI::kCursorSize},
    {"size_h", GUI::kCursorSizeH},        {"size_v", GUI::kCursorSizeV},
    {"size_up_left", GUI::kCursorSizeUpLeft}, {"size_up_right", GUI::kCursorSizeUpRight},
    {"no", GUI::kCursorNo},               {"working", GUI::kCursorWorking},
    {"Ibeam", GUI::kCursorIBeam},         {"open_hand", GUI::kCursorOpenHand},
};

} // namespace

// An attribute that is absent or not understood leaves the inherited value alone. The order
// counts, since later steps read what earlier ones wrote: from a height of 20, "font_size" "+4"
// gives 24, and "font_height" "50%" then gives 12.
void CSkinAttributeVocabulary::ApplyFontAttributes(Graphics::IFontDescription& font,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    if (const char* face = attributes.GetValue("font_face"))
        font.SetFace(face);

    int size = 0;
    const char* sizeText = attributes.GetValue("font_size");
    if (sizeText && ReadStyleSizeNumber(sizeText, size))
    {
        const int height = font.GetHeight();
        const int width = font.GetWidth();
        // The sign is tested before the percent mark, so in "font_size" a text with both adds
        // pixels: "+50%" on a height of 20 gives 70, where "font_height" would give 30.
        if (StyleTextIsRelative(sizeText))
        {
            // A decrement larger than the height ends at 0: 10 with "-12" gives 0, not -2.
            font.SetHeight(height + size > 0 ? height + size : 0);
            font.SetWidth(0);
        }
        else if (StyleTextHas(sizeText, '%'))
        {
            // Scaling both dimensions keeps their proportion: 20 by 10 at "50%" becomes 10 by 5.
            font.SetHeight(height * size / 100);
            font.SetWidth(width * size / 100);
        }
        else
        {
            font.SetHeight(size);
            font.SetWidth(0);
        }
    }
    ApplyStyleDimension(attributes.GetValue("font_height"), font.GetHeight(), font,
                        &Graphics::IFontDescription::SetHeight);
    // The width read here is the one "font_size" left. After a plain or relative size it is 0, so
    // "+5" gives 5 and a percentage gives 0.
    ApplyStyleDimension(attributes.GetValue("font_width"), font.GetWidth(), font,
                        &Graphics::IFontDescription::SetWidth);

    // The "normal" and "none" values in these pairs are needed to switch off what the element
    // inherited; leaving the attribute out keeps it.
    if (Containers::IsAttributeValue(attributes, "font_weight", "bold"))
        font.SetWeight(700);
    else if (Containers::IsAttributeValue(attributes, "font_weight", "normal"))
        font.SetWeight(400);
    if (Containers::IsAttributeValue(attributes, "text_decoration", "underline"))
        font.SetUnderline(true);
    else if (Containers::IsAttributeValue(attributes, "text_decoration", "none"))
        font.SetUnderline(false);
    if (Containers::IsAttributeValue(attributes, "font_style", "italic"))
        font.SetItalic(true);
    else if (Containers::IsAttributeValue(attributes, "font_style", "normal"))
        font.SetItalic(false);

    // The position in this list is cast to EFontQuality, so the order must match the enumeration's
    // values, and the loop bound must match the list's length.
    static const char* const qualities[] = {"default", "anti_alias", "cleartype", "no_anti_alias"};
    for (int quality = 0; quality < 4; ++quality)
        if (Containers::IsAttributeValue(attributes, "font_quality", qualities[quality]))
            font.SetQuality(Graphics::EFontQuality(quality));

    // Presence is tested first because the 0.0 default would otherwise overwrite an inherited
    // escapement.
    if (attributes.GetValue("font_escapement"))
        font.SetEscapement(Containers::GetFloatAttribute(attributes, "font_escapement", 0.0f));
}

GUI::CCursor* CSkinAttributeVocabulary::ParseCursorAttribute(const Containers::IConstNamedAttributes& attributes)
{
    const char* value = attributes.GetValue("cursor");
    if (!value || !*value)
        return nullptr;
    // The text used below may point into this buffer, so it has to live until the function
    // returns. When the parser gives no path, the raw attribute value is used instead.
    std::unique_ptr<char[]> path(m_pParser->GetFilePathAttribute(attributes, "cursor", nullptr, nullptr));
    const char* text = path ? path.get() : value;
    // The marker is looked for anywhere in the text, so a directory in front of it does not hide
    // it. The rest of the text after it is the name.
    if (const char* system = std::strstr(text, "system::"))
    {
        const char* name = system + std::strlen("system::");
        for (const SStyleCursorName& entry : kStyleCursorNames)
            if (std::strcmp(entry.m_Name, name) == 0)
                return GUI::CreateStandardCursor(entry.m_Id);
        // Without a log the warning is dropped, but the result is the same null.
        if (m_pMessageLog)
        {
            Core::CCharString message("'");
            message.Append(name);
            message.Append("': unknown system cursor. Using default cursor instead.");
            m_pMessageLog->AddMessage(1, message.GetString(), 0);
        }
        return nullptr;
    }
    GUI::CCursor* cursor = GUI::CreateCursorFromFile(text);
    if (!cursor && m_pMessageLog)
    {
        Core::CCharString message("'");
        message.Append(text);
        message.Append("': could not load cursor. Using default cursor instead.");
        m_pMessageLog->AddMessage(1, message.GetString(), 0);
    }
    return cursor;
}

int CSkinAttributeVocabulary::ParsePenStyle(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    static const char* const styles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
    // The result is the list position plus one, because 0 is taken by the solid style: "dot" is at
    // position 1 and gives 2.
    for (int style = 0; style < 4; ++style)
        if (Containers::IsAttributeValue(attributes, name, styles[style]))
            return style + 1;
    return 0;
}

bool CSkinAttributeVocabulary::IsBarGraphStyle(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Containers::IsAttributeValue(attributes, name, "bargraph");
}

bool CSkinAttributeVocabulary::IsCurveStyle(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Containers::IsAttributeValue(attributes, name, "curve");
}

int CSkinAttributeVocabulary::ParseDrawStyle(const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    // A prefix of "x_" reads "x_draw_style"; a null prefix reads plain "draw_style".
    Core::CCharString name(prefix ? prefix : "");
    name.Append("draw_style");
    if (Containers::IsAttributeValue(attributes, name.GetString(), "points"))
        return 0;
    if (Containers::IsAttributeValue(attributes, name.GetString(), "wireframe"))
        return 1;
    return 2;
}

int CSkinAttributeVocabulary::ParseResetModifierKey(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "reset_modifier_key", "ctrl") ? 2 : 0;
}

} // namespace AppEngine
} // namespace Zolva
