#pragma once

#include "Zolva/SkinEngine/GUI/Handler/SkinElementForwards.h"

namespace Zolva {
namespace AppEngine {

// The small vocabularies of the element attributes: font attributes, the cursor, pen and draw styles and the
// reset modifier key. Not owned: the parser and the log (may be null). One per elements handler, used on the
// thread that loads the skin.
class CSkinAttributeVocabulary
{
public:
    CSkinAttributeVocabulary(CSkinParser& parser, Core::IMessageLog* messageLog)
        : m_pParser(&parser), m_pMessageLog(messageLog)
    {}

    // "font_face", "font_size", "font_height", "font_width", "font_weight", "text_decoration", "font_style",
    // "font_quality" and "font_escapement", in this order, onto the description, whose values are the inherited
    // ones. Sizes are pixels: "50%" scales, "+2" and "-2" are relative, a plain number sets; "font_size" sets the
    // height and clears the width (a percentage scales both), never below 0 when relative.
    void ApplyFontAttributes(Graphics::IFontDescription& font, const Containers::IConstNamedAttributes& attributes);
    // "cursor": "system::<name>" is one of the standard cursors, by exact name; any other value is a cursor file.
    // A new cursor owned by the caller, or null (absent, empty, unknown name or a file that does not load: the
    // last two log a warning and the widget keeps its default cursor).
    GUI::CCursor* ParseCursorAttribute(const Containers::IConstNamedAttributes& attributes);
    // Small vocabularies: the pen style of the attribute ("dash" 1, "dot" 2, "dash_dot" 3, "dash_dot_dot" 4, else
    // 0 solid); whether it is "bargraph" or "curve"; prefix + "draw_style" ("points" 0, "wireframe" 1, else 2
    // solid); "reset_modifier_key" ("ctrl" 2 Control, else 0 Option).
    static int ParsePenStyle(const Containers::IConstNamedAttributes& attributes, const char* name);
    static bool IsBarGraphStyle(const Containers::IConstNamedAttributes& attributes, const char* name);
    static bool IsCurveStyle(const Containers::IConstNamedAttributes& attributes, const char* name);
    static int ParseDrawStyle(const Containers::IConstNamedAttributes& attributes, const char* prefix);
    static int ParseResetModifierKey(const Containers::IConstNamedAttributes& attributes);

private:
    CSkinParser* m_pParser;
    Core::IMessageLog* m_pMessageLog;
};

} // namespace AppEngine
} // namespace Zolva
