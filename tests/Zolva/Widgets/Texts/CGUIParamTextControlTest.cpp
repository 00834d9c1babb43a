// The parameter text control and the parameter text hosted in a key window: the text colour of each look, a
// drag changing the text at every step, the system background of an opaque control, and a parameter text letting
// clicks through to what lies beneath.

#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/GUI/Mac/SystemServices.h"

#include <set>
#include <string>

namespace {

using namespace SkinControlsTest;

// Drives a real text control and a parameter text with simulated mouse events in a hosted window,
// then reads back the colour, text and pixels they show. AddControl builds the shared starting
// state, and Shown and Text read the drawn colour and the displayed string, so the tests check the
// outcome and not the calls made. Tests that depend on the value configure m_Param before
// connecting to it.
class CGUIParamTextControlTest : public CSkinControlsFixture
{
protected:
    // A text control at (20, 40) connected to the parameter, with the colours of a skin giving only the hover
    // colour; the pointer rests away from it.
    CGUIParamTextControl* AddControl(bool transparent)
    {
        auto* control = new CGUIParamTextControl(m_Placeholder, transparent);
        Place(control, 20, 40);
        control->GetTextViewer().Connect(m_Param);
        // The null entries leave those looks without a colour of their own. The first test shows
        // what they fall back to: hover colour when focused or pushed, normal colour when
        // disabled.
        control->GetTextGraphics().SetStateTextColors(kNormal, nullptr, &kHover, nullptr, nullptr);
        // Moving the pointer away makes the control start unhovered, wherever an earlier event
        // left the pointer.
        Mouse(NSMouseMoved, 150, 90);
        m_Events.clear();
        return control;
    }
    static CRGBColor Shown(CGUIParamTextControl& control)
    {
        return control.GetTextGraphics().GetTextDrawer().GetTextColor();
    }
    std::string Text(CGUIParamTextControl& control) { return control.GetTextViewer().GetValue(); }

    const CRGBColor kNormal{10, 20, 30};
    const CRGBColor kHover{200, 0, 0};
};

TEST_F(CGUIParamTextControlTest, OnlyAHoverColour_ShowsWhenHoveredFocusedAndPushed)
{
    CGUIParamTextControl* control = AddControl(true);
    EXPECT_EQ(kNormal, Shown(*control));
    Mouse(NSMouseMoved, 22, 42);
    EXPECT_EQ(PushableWidget::StateHover, control->GetPushableState().GetValue());
    EXPECT_EQ(kHover, Shown(*control));
    Press(22, 42);
    EXPECT_EQ(PushableWidget::StatePushed, control->GetPushableState().GetValue());
    EXPECT_EQ(kHover, Shown(*control));
    Release(22, 42);
    // The pointer leaves before focus is given, so the hover colour seen next comes from focus
    // alone.
    Mouse(NSMouseMoved, 150, 90);
    control->SetFocus(true);
    EXPECT_EQ(PushableWidget::StateFocus, control->GetPushableState().GetValue());
    EXPECT_EQ(kHover, Shown(*control));
    control->SetFocus(false);
    EXPECT_EQ(kNormal, Shown(*control));
    control->SetEnabled(false);
    EXPECT_EQ(PushableWidget::StateDisabled, control->GetPushableState().GetValue());
    EXPECT_EQ(kNormal, Shown(*control));
}

TEST_F(CGUIParamTextControlTest, Drag_ChangesTheTextAtEveryStepInThePushedColour)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.2);
    CGUIParamTextControl* control = AddControl(true);
    const CRGBColor pushed(0, 0, 250);
    // A pushed colour of its own replaces the fallback to hover, so the pushed look can be told
    // from both other colours.
    control->GetTextGraphics().SetStateTextColor(PushableWidget::StatePushed, pushed);
    control->SetPixelRange(50.0);
    Mouse(NSMouseMoved, 22, 42);
    Press(22, 42);
    // The set holds each text seen so far, starting with the one before the drag. An insert
    // reports false for a repeated text, so a step that leaves the text unchanged fails.
    std::set<std::string> texts{Text(*control)};
    for (int step = 1; step <= 5; ++step)
    {
        // Each step goes 4 pixels further up: y runs 38, 34, 30, 26, 22, which is 20 of the 50
        // pixels in the range.
        Drag(22, 42 - 4 * step);
        EXPECT_TRUE(texts.insert(Text(*control)).second) << "step " << step << ": " << Text(*control);
        EXPECT_EQ(pushed, Shown(*control)) << "step " << step;
    }
    Release(22, 22);
    EXPECT_GT(m_Param.GetValue(), 0.2);
    EXPECT_NE(pushed, Shown(*control));
    EXPECT_TRUE(m_Param.IsBalanced());
    // One SetPixelRange call on the control has to reach both the mouse and the keyboard handling.
    EXPECT_EQ(50.0, control->GetMouseControl().GetPixelRange());
    EXPECT_EQ(50.0, control->GetKeyboardControl().GetPixelRange());
    control->SetHorizontal(true);
    EXPECT_TRUE(control->GetMouseControl().IsHorizontal());
}

TEST_F(CGUIParamTextControlTest, Opaque_PaintsTheSystemTextBackgroundAndTransparentShowsTheSkin)
{
    // The picture is added before the control, so it lies beneath it.
    Add("picture", C2DRectangle(0, 30, 100, 40), CRGBColor(0, 255, 0));
    for (bool transparent : {true, false})
    {
        CGUIParamTextControl* control = AddControl(transparent);
        // The text starts in the system text colour, on the system text background.
        CGUIParamTextControl fresh(m_Placeholder, transparent);
        // The fresh control is read because AddControl has already replaced the starting text
        // colour with kNormal.
        EXPECT_EQ(Zolva::GUI::GetSystemColor(0), Shown(fresh));
        EXPECT_EQ(Zolva::GUI::GetSystemColor(2), fresh.GetTextGraphics().GetTextDrawer().GetBackgroundColor());
        EXPECT_EQ(transparent, control->GetTextGraphics().IsTransparent());
        Display();
        // Compares the control's top left corner, (20, 40), with (5, 35), a point of the picture
        // to the left of the control that nothing covers.
        const bool showsPicture = Pixel(control->GetPosition().GetX(), 40) == Pixel(5, 35);
        EXPECT_EQ(transparent, showsPicture) << (transparent ? "transparent" : "opaque");
        // The control is taken out and deleted in each round, so the transparent one is gone when
        // the opaque one is drawn.
        m_pRoot->RemoveChild(control);
        delete control;
    }
}

TEST_F(CGUIParamTextControlTest, ParamText_ShowsTheValueAndLetsClicksThrough)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    // The button spans the point (12, 42) that is clicked later, and the text is added after it,
    // so the text is on top there.
    Add("button", C2DRectangle(0, 30, 120, 40));
    auto* text = new CGUIParamTextWidget(m_Placeholder);
    text->SetPosition(C2DPoint(10, 40));
    m_pRoot->AddChild(text, true);
    text->GetTextViewer().Connect(m_Param);
    const std::string before = text->GetTextViewer().GetValue();
    m_Param.SetValue(0.75);
    EXPECT_NE(before, text->GetTextViewer().GetValue());
    EXPECT_FALSE(text->IsMouseSensitive());
    EXPECT_EQ(Zolva::GUI::GetSystemColor(0), text->GetTextDrawer().GetTextColor());
    // Entries from the setup are dropped, so a button press found below can only come from this
    // click.
    m_Log.clear();
    Mouse(NSMouseMoved, 12, 42);
    Click(12, 42);
    bool buttonClicked = false;
    for (const std::string& entry : m_Log)
        buttonClicked = buttonClicked || entry == "button LeftButtonDown";
    EXPECT_TRUE(buttonClicked);
}

} // namespace
