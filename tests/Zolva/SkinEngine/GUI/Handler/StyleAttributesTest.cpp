// The style vocabulary of the elements: style scope, fonts, text, cursor and the small keyword sets.

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/Fonts/CFontDescription.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <algorithm>
#include <memory>

namespace SkinUITest {
namespace {

using Zolva::Core::CRGBColor;

// Checks how attribute text turns into style values. Fonts are tried on a bare description,
// inheritance through nested style scopes, and text layout on a drawer, while the small keyword
// parsers are called without a handler. Keywords must match exactly, but an unknown one has
// different effects: font keywords and the truncation mode keep the value already there, whereas
// alignment and line flags fall back to their defaults. Scopes nest, so each pop uncovers the font
// and colour of the scope around it.
class StyleAttributes : public ElementPropertiesFixture
{
protected:
    // A 16 x 8 description with the attributes applied.
    Zolva::Graphics::CFontDescription Font(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        Zolva::Graphics::CFontDescription font;
        // Both dimensions start from known values that are not zero, so one that was left alone
        // can be told from one that was reset to 0.
        font.SetHeight(16);
        font.SetWidth(8);
        m_Handler.GetAttributeVocabulary().ApplyFontAttributes(font, Attributes(values));
        return font;
    }
};

// font_size governs both dimensions: a plain or signed number sets the height and resets the width
// to 0, while a percentage scales the two together. font_height and font_width change only their
// own dimension.
TEST_F(StyleAttributes, FontSizesFollowTheirPercentAndSignRules)
{
    struct SCase
    {
        const char* m_Name;
        const char* m_Value;
        int m_Height;
        int m_Width;
    };
    // Starting from 16 by 8, font_size "-20" would give -4 and is held at 0, while font_height
    // "-20" does keep -4. A signed percentage of font_height is relative, so "+50%" gives 16 + 8 =
    // 24. Trailing text after a number is ignored, as in "12px", and a value without any number
    // changes nothing.
    const SCase cases[] = {
        {"font_size", "+2", 18, 0},     {"font_size", "-20", 0, 0},    {"font_size", "50%", 8, 4},
        {"font_size", "-50%", 0, 0},    {"font_size", "12px", 12, 0},  {"font_size", "px", 16, 8},
        {"font_height", "-20", -4, 8},  {"font_height", "abc", 16, 8}, {"font_height", "50%", 8, 8},
        {"font_height", "+50%", 24, 8}, {"font_width", "+2", 16, 10},  {"font_width", "25%", 16, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Name) + "=" + c.m_Value);
        const Zolva::Graphics::CFontDescription font = Font({{c.m_Name, c.m_Value}});
        EXPECT_EQ(c.m_Height, font.GetHeight());
        EXPECT_EQ(c.m_Width, font.GetWidth());
    }
}

// The second set of attributes is applied to the font the first one filled, so the values expected
// at the end are those that survived.
TEST_F(StyleAttributes, FontKeywordsAreExactAndOthersKeepTheInheritedValue)
{
    Zolva::Graphics::CFontDescription font = Font({{"font_face", "Serif"},
                                                   {"font_weight", "bold"},
                                                   {"text_decoration", "underline"},
                                                   {"font_style", "italic"},
                                                   {"font_quality", "no_anti_alias"},
                                                   {"font_escapement", "12.5"}});
    EXPECT_STREQ("Serif", font.GetFace());
    // The keyword bold stands for the weight 700.
    EXPECT_EQ(700, font.GetWeight());
    EXPECT_TRUE(font.GetUnderline());
    EXPECT_TRUE(font.GetItalic());
    EXPECT_EQ(Zolva::Graphics::FontQualityNoAntiAlias, font.GetQuality());
    EXPECT_FLOAT_EQ(12.5f, font.GetEscapement());

    // "Bold" and "Normal" differ from keywords only by their capital or are otherwise unknown, so
    // the weight stays at 700 and italic is not switched off.
    m_Handler.GetAttributeVocabulary().ApplyFontAttributes(font, Attributes({{"font_weight", "Bold"},
                                                                             {"text_decoration", "overline"},
                                                                             {"font_style", "Normal"},
                                                                             {"font_quality", "best"},
                                                                             {"font_escapement", "x"}}));
    EXPECT_EQ(700, font.GetWeight());
    EXPECT_TRUE(font.GetUnderline());
    EXPECT_TRUE(font.GetItalic());
    EXPECT_EQ(Zolva::Graphics::FontQualityNoAntiAlias, font.GetQuality());
    EXPECT_FLOAT_EQ(0.0f, font.GetEscapement()) << "a present but unparsable escapement is 0";
}

// Without the hash the text is no colour and the inherited one stays: "FF0000" yields the blue of
// the outer scope, not red. Of "#1FF0000" only the low 24 bits count, which drops the leading 1
// and leaves red.
TEST_F(StyleAttributes, TextColoursNeedTheHashAndKeepTheLow24Bits)
{
    struct SCase
    {
        const char* m_Value;
        CRGBColor m_Color;
    };
    const SCase cases[] = {
        {"FF0000", CRGBColor(0, 0, 255)}, {"#FF0000", CRGBColor(255, 0, 0)}, {"#1FF0000", CRGBColor(255, 0, 0)}};
    // The outer blue differs from both the tested red and the black that applies without any
    // scope, so an inherited colour is recognisable.
    m_Handler.OpenStyleScope(Attributes({{"text_color", "#0000FF"}}));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        m_Handler.OpenStyleScope(Attributes({{"text_color", c.m_Value}}));
        EXPECT_EQ(c.m_Color, m_Handler.GetCurrentTextColor());
        // Back to the blue scope, so the next case does not inherit this one's colour.
        m_Handler.PopElementScope();
    }
}

// Relative sizes add up through the nesting: +4 and then +2 give base + 6, and each pop takes one
// step back.
TEST_F(StyleAttributes, ChildrenInheritTheScopeAndSiblingsDoNot)
{
    // The default height is read and not assumed, since the expectations are all relative to it.
    const int base = m_Handler.GetBaseState().GetFont().GetHeight();
    m_Handler.OpenStyleScope(Attributes({{"font_size", "+4"}, {"text_color", "#102030"}}));
    m_Handler.OpenStyleScope(Attributes({{"font_size", "+2"}}));
    // The lower bound mirrors the one that font_size applies to its result.
    EXPECT_EQ(std::max(0, base + 6), m_Handler.GetCurrentFont().GetHeight());
    // The inner scope names no colour, so it shows that of the outer one.
    EXPECT_EQ(CRGBColor(0x10, 0x20, 0x30), m_Handler.GetCurrentTextColor());
    m_Handler.PopElementScope();
    EXPECT_EQ(std::max(0, base + 4), m_Handler.GetCurrentFont().GetHeight());
    m_Handler.PopElementScope();
    EXPECT_EQ(base, m_Handler.GetCurrentFont().GetHeight());
    EXPECT_EQ(CRGBColor(0, 0, 0), m_Handler.GetCurrentTextColor());
}

// Each call sets the text format anew from its own attributes, while the truncation mode is
// carried over from the call before.
TEST_F(StyleAttributes, TextAttributesSetFontColourTruncationAndFormat)
{
    m_Handler.OpenStyleScope(Attributes({{"text_color", "#FF8000"}}));
    Zolva::Core::TValue<const char*> text("label");
    Zolva::Graphics::CTextDrawer drawer(text);
    EXPECT_TRUE(m_Handler.ApplyTextAttributes(drawer, Attributes({{"fit_text", "ellipsis"},
                                                                  {"multiline", "true"},
                                                                  {"word_break", "true"},
                                                                  {"text_h_align", "right"},
                                                                  {"text_v_align", "top"}})));
    EXPECT_EQ(Zolva::Graphics::TextTruncationEllipsis, drawer.GetTextTruncation());
    EXPECT_FALSE(drawer.GetTextFormat().IsSingleLine());
    EXPECT_TRUE(drawer.GetTextFormat().IsWordBreak());
    EXPECT_EQ(Zolva::Core::Align::HAlignRight, drawer.GetTextFormat().GetHAlign());
    EXPECT_EQ(Zolva::Core::Align::VAlignTop, drawer.GetTextFormat().GetVAlign());

    // The same drawer is used again. Line flags that are now absent return to a single line
    // without word break, and "Left" with a capital is unknown, so the alignment becomes centred
    // and does not stay right.
    EXPECT_TRUE(m_Handler.ApplyTextAttributes(drawer, Attributes({{"fit_text", "cut"}, {"text_h_align", "Left"}})));
    EXPECT_EQ(Zolva::Graphics::TextTruncationEllipsis, drawer.GetTextTruncation()) << "unknown keeps the mode";
    EXPECT_TRUE(drawer.GetTextFormat().IsSingleLine());
    EXPECT_FALSE(drawer.GetTextFormat().IsWordBreak());
    EXPECT_EQ(Zolva::Core::Align::HAlignCenter, drawer.GetTextFormat().GetHAlign());
    EXPECT_EQ(Zolva::Core::Align::VAlignCenter, drawer.GetTextFormat().GetVAlign());
}

// No cursor attribute and an empty one both quietly give null. A name or file that cannot be used
// also gives null, but with a warning, and the caller falls back to the default cursor.
TEST_F(StyleAttributes, SystemCursorsAreNamedExactlyAndFilesCannotLoad)
{
    // The caller owns the cursor it gets, hence the smart pointers throughout.
    std::unique_ptr<Zolva::GUI::CCursor> none(m_Handler.GetAttributeVocabulary().ParseCursorAttribute(Attributes({})));
    EXPECT_EQ(nullptr, none);
    std::unique_ptr<Zolva::GUI::CCursor> empty(
        m_Handler.GetAttributeVocabulary().ParseCursorAttribute(Attributes({{"cursor", ""}})));
    EXPECT_EQ(nullptr, empty);
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kWarning).empty());

    std::unique_ptr<Zolva::GUI::CCursor> beam(
        m_Handler.GetAttributeVocabulary().ParseCursorAttribute(Attributes({{"cursor", "system::Ibeam"}})));
    EXPECT_NE(nullptr, beam);
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kWarning).empty());

    // Differs from the accepted name above only in the case of one letter.
    std::unique_ptr<Zolva::GUI::CCursor> lower(
        m_Handler.GetAttributeVocabulary().ParseCursorAttribute(Attributes({{"cursor", "system::ibeam"}})));
    EXPECT_EQ(nullptr, lower);
    std::unique_ptr<Zolva::GUI::CCursor> file(
        m_Handler.GetAttributeVocabulary().ParseCursorAttribute(Attributes({{"cursor", "/x/hand.cur"}})));
    EXPECT_EQ(nullptr, file);
    const std::vector<std::string> warnings = Messages(Zolva::Core::IMessageLog::kWarning);
    ASSERT_EQ(2u, warnings.size());
    // The message names the cursor without its "system::" prefix, while a file is reported with
    // its full path.
    EXPECT_EQ("'ibeam': unknown system cursor. Using default cursor instead.", warnings[0]);
    EXPECT_EQ("'/x/hand.cur': could not load cursor. Using default cursor instead.", warnings[1]);
}

TEST_F(StyleAttributes, SmallVocabulariesGiveTheirCodesAndDefaults)
{
    // These parsers are static, so the class is enough to call them.
    typedef Zolva::AppEngine::CSkinAttributeVocabulary H;
    // An absent attribute and the miscased "Dash" both give 0; the known styles count up from 1.
    EXPECT_EQ(0, H::ParsePenStyle(Attributes({}), "pen"));
    EXPECT_EQ(0, H::ParsePenStyle(Attributes({{"pen", "Dash"}}), "pen"));
    EXPECT_EQ(1, H::ParsePenStyle(Attributes({{"pen", "dash"}}), "pen"));
    EXPECT_EQ(2, H::ParsePenStyle(Attributes({{"pen", "dot"}}), "pen"));
    EXPECT_EQ(3, H::ParsePenStyle(Attributes({{"pen", "dash_dot"}}), "pen"));
    EXPECT_EQ(4, H::ParsePenStyle(Attributes({{"pen", "dash_dot_dot"}}), "pen"));
    EXPECT_TRUE(H::IsBarGraphStyle(Attributes({{"style", "bargraph"}}), "style"));
    EXPECT_FALSE(H::IsBarGraphStyle(Attributes({{"style", "curve"}}), "style"));
    EXPECT_TRUE(H::IsCurveStyle(Attributes({{"style", "curve"}}), "style"));
    EXPECT_FALSE(H::IsCurveStyle(Attributes({}), "style"));
    // The prefix is put in front of "draw_style" to form the attribute's name, and null means no
    // prefix. In the third call only the unprefixed attribute is present, so "points" is not seen
    // and the default 2 is returned.
    EXPECT_EQ(0, H::ParseDrawStyle(Attributes({{"x_draw_style", "points"}}), "x_"));
    EXPECT_EQ(1, H::ParseDrawStyle(Attributes({{"draw_style", "wireframe"}}), nullptr));
    EXPECT_EQ(2, H::ParseDrawStyle(Attributes({{"draw_style", "points"}}), "x_"));
    EXPECT_EQ(2, H::ParseResetModifierKey(Attributes({{"reset_modifier_key", "ctrl"}})));
    EXPECT_EQ(0, H::ParseResetModifierKey(Attributes({{"reset_modifier_key", "shift"}})));
}

} // namespace
} // namespace SkinUITest
