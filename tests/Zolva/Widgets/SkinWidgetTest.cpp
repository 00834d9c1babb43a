/*
 * Checks the conversions that turn skin attributes, state numbers, key codes and positions into
 * the values the widgets work with. Nearly every test walks a table of inputs and expected results
 * through a static SkinWidget function, with misspelt, empty and null inputs beside the valid ones
 * to fix the fallback. No window or widget is created, so a failure here points at the conversion
 * itself. The last test turns to the counting parameter, whose balance check other widget tests
 * use to prove that gestures are closed.
 */
#include "Zolva/Widgets/SkinWidget.h"

#include "Zolva/DataModel/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Zolva::DataModel::GUIWidgets;

// The comparison is exact: a capital, a trailing space or the longer word "control" falls back to
// Option, as do the empty and null attributes.
TEST(SkinWidget, ResetModifier_IsControlOnlyForExactlyCtrl)
{
    const struct
    {
        const char* attribute;
        SkinWidget::EModifierIndex expected;
    } cases[] = {
        {"ctrl", SkinWidget::ModifierControl}, {"Ctrl", SkinWidget::ModifierOption},
        {"control", SkinWidget::ModifierOption}, {"CTRL", SkinWidget::ModifierOption},
        {"ctrl ", SkinWidget::ModifierOption}, {"", SkinWidget::ModifierOption},
        {"alt", SkinWidget::ModifierOption}, {nullptr, SkinWidget::ModifierOption},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SkinWidget::GetResetModifier(c.attribute)) << (c.attribute ? c.attribute : "(none)");
    // The indexes the mouse and key events test.
    EXPECT_EQ(0, SkinWidget::ModifierOption);
    EXPECT_EQ(1, SkinWidget::ModifierShift);
    EXPECT_EQ(2, SkinWidget::ModifierControl);
}

// This switch is off by default: a null attribute or any spelling other than "true" gives false.
// Its counterpart below has the opposite default, so swapping the two functions changes what a
// missing attribute means.
TEST(SkinWidget, ExactlyTrueSwitches_AreOnlyOnForTheLowerCaseWord)
{
    const struct
    {
        const char* attribute;
        bool expected;
    } cases[] = {
        {"true", true},   {"True", false}, {"TRUE", false}, {"true ", false},
        {"1", false},     {"yes", false},  {"", false},     {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SkinWidget::IsExactlyTrue(c.attribute)) << (c.attribute ? c.attribute : "(none)");
}

// Here a missing or misspelt attribute leaves the switch on; even "no" and "0" count as on.
TEST(SkinWidget, NotExactlyFalseSwitches_AreOnlyOffForTheLowerCaseWord)
{
    const struct
    {
        const char* attribute;
        bool expected;
    } cases[] = {
        {"false", false}, {"no", true}, {"False", true}, {"FALSE", true}, {"false ", true},
        {"0", true},      {"true", true}, {"", true},    {nullptr, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SkinWidget::IsNotExactlyFalse(c.attribute)) << (c.attribute ? c.attribute : "(none)");
}

TEST(SkinWidget, KeyCodes_AreTheNumbersOfTheGUIKeyEvents)
{
    // The position in this list is the expected number, so the order matters: KeyCharacter must be
    // 0 and KeyOther 15.
    const int codes[] = {SkinWidget::KeyCharacter, SkinWidget::KeyReturn,   SkinWidget::KeySpace,
                         SkinWidget::KeyTab,       SkinWidget::KeyEscape,   SkinWidget::KeyShift,
                         SkinWidget::KeyOption,    SkinWidget::KeyUp,       SkinWidget::KeyDown,
                         SkinWidget::KeyLeft,      SkinWidget::KeyRight,    SkinWidget::KeyPageUp,
                         SkinWidget::KeyPageDown,  SkinWidget::KeyDelete,   SkinWidget::KeyBackspace,
                         SkinWidget::KeyOther};
    // The bound is the length of the list above and has to grow with it, or added codes go
    // unchecked.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, codes[i]);
}

// The suffix goes before the last dot of the file name, so "knob.big.png" keeps its first dot. A
// dot in a directory does not count: "skin.v2/knob" has no extension and gets the suffix at its
// end.
TEST(SkinWidget, StateImages_InsertTheStateSuffixBeforeTheExtension)
{
    const struct
    {
        int state;
        const char* file;
        const char* expected;
    } cases[] = {
        {PushableWidget::StateDisabled, "knob.png", "knob_disabled.png"},
        {PushableWidget::StateNormal, "knob.png", "knob.png"},
        {PushableWidget::StateFocus, "images/knob.big.png", "images/knob.big_focus.png"},
        {PushableWidget::StateHover, "knob", "knob_hover"},
        {PushableWidget::StatePushed, "skin.v2/knob", "skin.v2/knob_pushed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SkinWidget::GetStateImageFileName(c.file, SkinWidget::GetStateImageSuffix(c.state)))
            << c.file << " state " << c.state;
    // State numbers just outside the five states give null instead of reading past a table.
    EXPECT_EQ(nullptr, SkinWidget::GetStateImageSuffix(5));
    EXPECT_EQ(nullptr, SkinWidget::GetStateImageSuffix(-1));
    // A name that is nothing but an extension still takes the suffix in front of its dot, and null
    // for both arguments gives an empty name.
    EXPECT_EQ("_mask.png", SkinWidget::GetStateImageFileName(".png", "_mask"));
    EXPECT_EQ("", SkinWidget::GetStateImageFileName(nullptr, nullptr));
}

// The expected frame is position x (count - 1), rounded half up and held within the strip. With 5
// frames, 0.6 gives 2.4 and so frame 2, while 0.63 gives 2.52 and so frame 3. Positions of 1.7 and
// -0.5 stop at the last and first frame; NaN and counts of zero or less give frame 0.
TEST(SkinWidget, StripFrames_RoundThePositionOverTheFrames)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        int count;
        double position;
        int expected;
    } cases[] = {
        {1, 0.0, 0}, {1, 1.0, 0},   {2, 0.0, 0},   {2, 0.49, 0}, {2, 0.5, 1},  {2, 1.0, 1},  {0, 0.7, 0},
        {5, 0.6, 2}, {5, 0.63, 3},  {5, 1.7, 4},   {5, -0.5, 0}, {5, nan, 0},  {-3, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SkinWidget::GetStripFrame(c.count, c.position)) << c.count << " frames at " << c.position;
}

TEST(SkinWidget, PixelsAndPenStyles)
{
    EXPECT_EQ(3, SkinWidget::RoundPixel(2.5));
    EXPECT_EQ(0, SkinWidget::RoundPixel(-0.7)); // truncated toward zero after adding one half
    EXPECT_EQ(-1, SkinWidget::RoundPixel(-1.6));
    // A value beyond the range of int saturates, and NaN becomes 0, since converting either
    // directly to int is undefined in C++.
    EXPECT_EQ(INT_MAX, SkinWidget::RoundPixel(1e300));
    EXPECT_EQ(0, SkinWidget::RoundPixel(std::numeric_limits<double>::quiet_NaN()));
    // Names are matched by exact case, and an unknown, empty or null name gets the same code as
    // "solid".
    const struct
    {
        const char* name;
        int code;
    } styles[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}, {"solid", 0}, {"Dash", 0},
                  {"", 0},     {nullptr, 0}};
    for (const auto& style : styles)
        EXPECT_EQ(style.code, SkinWidget::GetPenStyleCode(style.name)) << (style.name ? style.name : "(none)");
}

TEST(SkinWidget, CountingParameter_CountsPairsAndUnbalancedCalls)
{
    ZolvaTest::CCountingCaptureParam param;
    param.BeginCapture();
    param.EndCapture();
    EXPECT_TRUE(param.IsBalanced());
    // An end with no gesture open is the first unbalanced call; the begin inside an open gesture
    // two lines on is the second.
    param.EndCapture();
    param.BeginCapture();
    param.BeginCapture();
    param.EndCapture();
    // Begins and ends both total 3, yet the parameter is not balanced: equal totals alone would
    // hide the stray end and the nested begin.
    EXPECT_EQ(3, param.m_Begins);
    EXPECT_EQ(3, param.m_Ends);
    EXPECT_EQ(2, param.m_Pairs);
    EXPECT_EQ(2, param.m_Unbalanced);
    EXPECT_FALSE(param.IsBalanced());
}
