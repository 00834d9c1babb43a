// The image parameter button hosted in a key window: clicks step the parameter, a press dragged out closes its
// gesture without stepping, the keys push and step once, and the step rule itself over a table of positions.

#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>

namespace {

using namespace SkinControlsTest;

class CGUIImageParamButtonTest : public CSkinControlsFixture
{
protected:
    // A button of 20 x 20 frames at (80, 40) with a strip in every state slot, connected to the parameter.
    CGUIImageParamButton* AddButton(int frames)
    {
        auto* button = new CGUIImageParamButton(m_Placeholder);
        button->GetKnobGraphics().SetImagesCount(frames);
        m_Strip.reset(GraphicsTest::NewImage(20, 20 * frames, 0xFF00FF00u));
        FillStateSlots(button->GetKnobGraphics(), *m_Strip);
        Place(button, 80, 40);
        m_Events.clear();
        return button;
    }
    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Strip;
};

TEST(CButtonUserControl, NextPosition_StepsWrapsOrStays)
{
    struct SCase
    {
        double m_Position;
        int m_Count;
        bool m_Loop;
        double m_Expected;
    };
    const SCase cases[] = {
        {0.0, 2, true, 1.0},   {1.0, 2, true, 0.0},   {1.0, 2, false, -1.0}, {0.5, 3, true, 1.0},
        {1.0, 3, true, 0.0},   {0.49, 3, true, 1.0},  {0.2, 3, false, 0.5},  {0.0, 1, true, -1.0},
        {0.0, 0, true, -1.0},  {0.0, -1, true, -1.0}, {0.75, 5, true, 1.0},  {0.74, 5, false, 1.0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.m_Expected, CButtonUserControl::GetNextPosition(c.m_Position, c.m_Count, c.m_Loop))
            << c.m_Position << " of " << c.m_Count << (c.m_Loop ? " looping" : "");
}

TEST_F(CGUIImageParamButtonTest, Clicks_StepToTheNextPositionAndWrapWhileLooping)
{
    ConfigureParam(ParamTypeInteger, 0.0, 2.0, 1.0);
    CGUIImageParamButton* button = AddButton(3);
    EXPECT_TRUE(button->GetLoop());
    Press(90, 50);
    EXPECT_TRUE(button->GetPushableState().IsPushed());
    EXPECT_EQ(PushableWidget::StatePushed, button->GetKnobGraphics().GetStripDrawer().GetImageIndex());
    Release(90, 50);
    EXPECT_EQ("begin set 2 end", Events());
    EXPECT_EQ(2, button->GetKnobGraphics().GetStripDrawer().GetFrameIndex());
    Click(90, 50);
    EXPECT_EQ("begin set 0 end", Events());
    // A boolean at 1 without looping stays there, the click still bracketed.
    ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 1.0);
    button->SetLoop(false);
    Click(90, 50);
    EXPECT_EQ("begin end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamButtonTest, DragOut_ClosesTheGestureAsThePointerLeavesAndReleasingOutsideChangesNothing)
{
    ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 0.0);
    CGUIImageParamButton* button = AddButton(2);
    Mouse(NSMouseMoved, 90, 50);
    Press(90, 50);
    Drag(150, 50);
    EXPECT_EQ("begin end", Events());
    EXPECT_FALSE(button->GetPushableState().IsPushed());
    Release(150, 50);
    EXPECT_EQ("", Events());
    EXPECT_EQ(0.0, m_Param.GetValue());
    // Out and back in: the gesture begins again and the release steps once.
    Mouse(NSMouseMoved, 90, 50);
    Press(90, 50);
    Drag(150, 50);
    Drag(92, 52);
    EXPECT_TRUE(button->GetPushableState().IsPushed());
    Release(92, 52);
    EXPECT_EQ("begin end begin set 1 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamButtonTest, PressWithoutMove_ADragOutStillLeavesAndOnlyAReleaseInsideSteps)
{
    // The first click into an inactive window: the window saw no move before the press.
    struct SCase
    {
        int m_ReleaseX;
        const char* m_Events;
        double m_Value;
    };
    const SCase cases[] = {{150, "begin end", 0.0}, {92, "begin end begin set 1 end", 1.0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_ReleaseX);
        ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 0.0);
        CGUIImageParamButton* button = AddButton(2);
        Press(90, 50);
        EXPECT_TRUE(button->IsMouseOver());
        Drag(150, 50);
        EXPECT_FALSE(button->IsMouseOver());
        EXPECT_FALSE(button->GetPushableState().IsPushed());
        Drag(c.m_ReleaseX, 52);
        Release(c.m_ReleaseX, 52);
        EXPECT_EQ(c.m_Events, Events());
        EXPECT_EQ(c.m_Value, m_Param.GetValue());
        EXPECT_FALSE(button->GetPushableState().IsPushed());
        EXPECT_TRUE(m_Param.IsBalanced());
        // The next case presses with the pointer away from its button again.
        Mouse(NSMouseMoved, 150, 50);
        m_pRoot->RemoveChild(button);
        delete button;
        m_Events.clear();
    }
}

TEST_F(CGUIImageParamButtonTest, Keys_AHeldKeyPushesOnceAndItsReleaseStepsOnce)
{
    ConfigureParam(ParamTypeInteger, 0.0, 4.0, 0.0, 2.0);
    CGUIImageParamButton* button = AddButton(5);
    button->SetFocus(true);
    for (const char* key : {kReturn, kUp, kDown, kLeft, kRight, kPageUp, kPageDown})
    {
        m_Param.SetValue(0.0);
        m_Events.clear();
        KeyDown(key);
        EXPECT_TRUE(button->GetPushableState().IsPushed());
        KeyDown(key);
        KeyDown(key);
        KeyUp(key);
        EXPECT_EQ("begin set 1 end", Events()) << key;
    }
    // 'd' resets without a bracket; 'D' is not the button's.
    Key("d");
    EXPECT_EQ("set 2", Events());
    m_Param.SetValue(0.0);
    m_Events.clear();
    Key("D");
    EXPECT_EQ("", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamButtonTest, Resets_AndADisabledControlOnlyMovesTheLook)
{
    ConfigureParam(ParamTypeInteger, 0.0, 4.0, 3.0, 1.0);
    CGUIImageParamButton* button = AddButton(5);
    Click(90, 50, NSAlternateKeyMask);
    EXPECT_EQ("begin set 1 end", Events());
    m_Param.SetValue(3.0);
    m_Events.clear();
    RightPress(90, 50);
    RightRelease(90, 50);
    EXPECT_EQ("begin set 1 end", Events());
    button->GetParamControl().SetEnabled(false);
    Press(90, 50);
    EXPECT_TRUE(button->GetPushableState().IsPushed());
    Release(90, 50);
    EXPECT_EQ("begin end", Events());
    EXPECT_EQ(1.0, m_Param.GetValue());
}

TEST_F(CGUIImageParamButtonTest, DoubleClick_CountsAsOneMoreClick)
{
    ConfigureParam(ParamTypeInteger, 0.0, 4.0, 0.0);
    AddButton(5);
    Press(90, 50);
    Release(90, 50);
    Press(90, 50, 0, 2);
    Release(90, 50, 0, 2);
    EXPECT_EQ(2.0, m_Param.GetValue());
    EXPECT_TRUE(m_Param.IsBalanced());
}

} // namespace
