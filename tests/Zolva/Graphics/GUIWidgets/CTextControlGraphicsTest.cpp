// The drawer of parameter text controls: the text colour of each look, the skin's colour defaults, and the size
// following the text.

#include "Zolva/Graphics/Support/RedrawRecorder.h"

#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/GUIWidgets/CTextControlGraphics.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using namespace Zolva::DataModel::GUIWidgets;

// The two values live in the fixture and so outlive the drawers, which are locals of the tests and
// are driven by changing these values.
class CTextControlGraphicsTest : public ::testing::Test
{
protected:
    Zolva::Core::TValue<const char*> m_Text{"1.00 dB"};
    Zolva::Core::TValue<PushableWidget::EStateValue> m_State{PushableWidget::StateNormal};
};

TEST_F(CTextControlGraphicsTest, TheTextColourIsTheCurrentStatesAndChangesRedrawOnce)
{
    CTextControlGraphics drawer(m_Text, m_State);
    EXPECT_EQ(CRGBColor(0, 0, 0), drawer.GetTextDrawer().GetTextColor());
    // Each entry gets a red of 10 * (state + 1), so the red read back tells which entry was used:
    // normal is entry 1 and gives 20, pushed is entry 4 and gives 50.
    for (int state = 0; state < PushableWidget::StateCount; ++state)
        drawer.SetStateTextColor(state, CRGBColor(static_cast<unsigned char>(10 * (state + 1)), 0, 0));
    EXPECT_EQ(CRGBColor(20, 0, 0), drawer.GetTextDrawer().GetTextColor());
    GraphicsTest::CRedrawRecorder redraws(drawer);
    // Each row differs from the state before it, starting from normal, so every step changes the
    // colour and has to give exactly one redraw.
    const struct
    {
        PushableWidget::EStateValue state;
        unsigned char red;
    } cases[] = {{PushableWidget::StateHover, 40},
                 {PushableWidget::StatePushed, 50},
                 {PushableWidget::StateFocus, 30},
                 {PushableWidget::StateDisabled, 10},
                 {PushableWidget::StateNormal, 20}};
    for (const auto& c : cases)
    {
        // Taken anew for each step, so a missing or doubled redraw is reported for the state that
        // caused it.
        const int before = redraws.GetCount();
        m_State.SetValue(c.state);
        EXPECT_EQ(CRGBColor(c.red, 0, 0), drawer.GetTextDrawer().GetTextColor()) << c.state;
        EXPECT_EQ(before + 1, redraws.GetCount()) << c.state;
    }
    // The same colour again changes nothing; an entry out of range is ignored.
    const int before = redraws.GetCount();
    drawer.SetStateTextColor(PushableWidget::StateNormal, CRGBColor(20, 0, 0));
    drawer.SetStateTextColor(5, CRGBColor(1, 2, 3));
    drawer.SetStateTextColor(-1, CRGBColor(1, 2, 3));
    EXPECT_EQ(before, redraws.GetCount());
    // Reading out of range gives the default colour, not the (1, 2, 3) offered above.
    EXPECT_EQ(CRGBColor(), drawer.GetStateTextColor(5));
}

TEST_F(CTextControlGraphicsTest, SkinColours_FocusDefaultsToHoverAndPushedToFocus)
{
    const CRGBColor normal(1, 1, 1), disabled(2, 2, 2), hover(3, 3, 3), focus(4, 4, 4), pushed(5, 5, 5);
    // A null pointer means that the colour is not given. Disabled and hover then fall back to
    // normal, focus to hover, and pushed to focus. In the second row hover alone is given, so
    // focus takes it and pushed takes it from focus. In the fourth row focus alone is given:
    // pushed follows it, but hover stays normal, as the chain does not run backwards.
    const struct
    {
        const CRGBColor* disabled;
        const CRGBColor* hover;
        const CRGBColor* focus;
        const CRGBColor* pushed;
        CRGBColor expected[PushableWidget::StateCount]; // disabled, normal, focus, hover, pushed
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {normal, normal, normal, normal, normal}},
        {nullptr, &hover, nullptr, nullptr, {normal, normal, hover, hover, hover}},
        {&disabled, &hover, &focus, nullptr, {disabled, normal, focus, hover, focus}},
        {nullptr, nullptr, &focus, nullptr, {normal, normal, focus, normal, focus}},
        {nullptr, nullptr, nullptr, &pushed, {normal, normal, normal, normal, pushed}},
        {&disabled, &hover, &focus, &pushed, {disabled, normal, focus, hover, pushed}},
    };
    for (const auto& c : cases)
    {
        // A new drawer for each row keeps a colour of the previous row from standing in for one
        // that is not given.
        CTextControlGraphics drawer(m_Text, m_State);
        drawer.SetStateTextColors(normal, c.disabled, c.hover, c.focus, c.pushed);
        for (int state = 0; state < PushableWidget::StateCount; ++state)
            EXPECT_EQ(c.expected[state], drawer.GetStateTextColor(state)) << "case " << (&c - cases) << " state "
                                                                          << state;
    }
}

TEST_F(CTextControlGraphicsTest, TheSizeFollowsTheTextAndEveryPointHits)
{
    CTextControlGraphics drawer(m_Text, m_State);
    // A copy, so it keeps the size of the short text when the drawer grows below.
    const C2DSize shortSize = drawer.GetSize();
    EXPECT_GT(shortSize.GetWidth(), 0);
    EXPECT_EQ(drawer.GetTextDrawer().GetSize(), shortSize);
    m_Text.SetValue("-12.50 dB (left)");
    EXPECT_GT(drawer.GetSize().GetWidth(), shortSize.GetWidth());
    EXPECT_EQ(drawer.GetTextDrawer().GetSize(), drawer.GetSize());

    // Sized by its owner with fitting off; a negative dimension counts as 0.
    drawer.GetTextDrawer().SetFitToText(false);
    drawer.SetSize(C2DSize(50, -4));
    EXPECT_EQ(C2DSize(50, 0), drawer.GetSize());
    drawer.SetSize(C2DSize(60, 18));
    EXPECT_EQ(C2DSize(60, 18), drawer.GetSize());
    EXPECT_EQ(C2DSize(60, 18), drawer.GetTextDrawer().GetSize());
    EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0)));
    // Far outside the 60 x 18 area and still a hit, so a positive answer says nothing about
    // bounds.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(500, 500)));

    drawer.GetTextDrawer().SetTransparent(true);
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.GetTextDrawer().SetTransparent(false);
    EXPECT_FALSE(drawer.IsTransparent());
}

} // namespace
