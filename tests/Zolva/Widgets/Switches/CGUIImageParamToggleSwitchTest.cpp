// The image toggle switch hosted in a key window: the parameter is at the end of its range exactly while the
// switch is held, by the mouse or a key, each hold being one gesture, and the look follows the press.

#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>

namespace {

using namespace SkinControlsTest;

class CGUIImageParamToggleSwitchTest : public CSkinControlsFixture
{
protected:
    // The base set-up has to come first, as it provides the window and the root that the switch is
    // placed in. The switch takes 20 x 20 pixels at (80, 40), so (90, 50) is inside it and (150,
    // 50) outside. The log is emptied last, so that nothing from connecting or from the pointer's
    // move reaches a test.
    void SetUp() override
    {
        CSkinControlsFixture::SetUp();
        ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 0.0);
        m_Image.reset(GraphicsTest::NewImage(20, 20, 0xFF00FF00u));
        m_pSwitch = new CGUIImageParamToggleSwitch(m_Placeholder);
        FillStateSlots(m_pSwitch->GetImageGraphics(), *m_Image);
        Place(m_pSwitch, 80, 40);
        Mouse(NSMouseMoved, 90, 50);
        m_Events.clear();
    }
    bool Down() const { return m_pSwitch->GetUserControl().IsPressed(); }
    // The state slots are filled by state number, so the drawer's image index can be compared
    // directly with the pushable states.
    int ShownState() const { return m_pSwitch->GetImageGraphics().GetImageDrawer().GetImageIndex(); }

    // The fixture owns the image and keeps it past tear-down, so it outlasts the switch that draws
    // it.
    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Image;
    // Not owned here: the root deletes its children at tear-down.
    CGUIImageParamToggleSwitch* m_pSwitch = nullptr;
};

TEST_F(CGUIImageParamToggleSwitchTest, Click_HoldsTheRangeEndWhilePressedInOneGesture)
{
    EXPECT_EQ(2, m_pSwitch->GetParamControl().GetPositionsCount());
    Press(90, 50);
    EXPECT_TRUE(Down());
    EXPECT_EQ(PushableWidget::StatePushed, ShownState());
    EXPECT_EQ("begin set 1", Events());
    Release(90, 50);
    EXPECT_FALSE(Down());
    // The look after the release may be any other state, since the pointer is still over the
    // switch.
    EXPECT_NE(PushableWidget::StatePushed, ShownState());
    EXPECT_EQ("set 0 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamToggleSwitchTest, DragOutAndBackIn_GoesEndStartEndStartInTwoGestures)
{
    Press(90, 50);
    // Leaving the switch with the button down already sets the start of the range and closes the
    // gesture; coming back in opens a second one. The release therefore ends the second gesture,
    // not the first.
    Drag(150, 50);
    EXPECT_FALSE(Down());
    Drag(92, 52);
    EXPECT_TRUE(Down());
    Release(92, 52);
    EXPECT_EQ("begin set 1 set 0 end begin set 1 set 0 end", Events());
    EXPECT_EQ(2, m_Param.m_Begins);
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamToggleSwitchTest, ReleasedOutside_StaysUpWhenThePointerComesBack)
{
    Press(90, 50);
    Drag(150, 50);
    // The release outside ends the hold for good. Unlike the drag back in the test above, the
    // later move has no button down and must not press again.
    Release(150, 50);
    Mouse(NSMouseMoved, 90, 50);
    EXPECT_FALSE(Down());
    EXPECT_EQ("begin set 1 set 0 end", Events());
    EXPECT_EQ(0.0, m_Param.GetValue());
}

TEST_F(CGUIImageParamToggleSwitchTest, Keys_AHeldKeySetsTheEndOnceAndItsReleaseTheStart)
{
    m_pSwitch->SetFocus(true);
    for (const char* key : {kReturn, kUp, kDown, kLeft, kRight, kPageUp, kPageDown})
    {
        KeyDown(key);
        EXPECT_TRUE(Down()) << key;
        // Further key-down events without a key-up stand for the keyboard's repeat: they must add
        // neither a value nor a second begin to the log.
        KeyDown(key);
        KeyDown(key);
        EXPECT_EQ("begin set 1", Events()) << key;
        KeyUp(key);
        EXPECT_EQ("set 0 end", Events()) << key;
    }
    // Other keys leave the switch alone.
    Key("d");
    Key("+");
    EXPECT_EQ("", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamToggleSwitchTest, Ranges_ASwitchDrivesAnyParameterBetweenItsTwoEnds)
{
    // The press sets the maximum and the release the minimum, whatever the type: an integer range
    // of 0 to 5 jumps straight from 0 to 5 without passing the values between.
    const struct
    {
        int type;
        double min, max;
        const char* expected;
    } cases[] = {
        {ParamTypeReal, -10.0, 10.0, "begin set 10 set -10 end"},
        {ParamTypeInteger, 0.0, 5.0, "begin set 5 set 0 end"},
        {ParamTypeBoolean, 0.0, 1.0, "begin set 1 set 0 end"},
    };
    for (const auto& c : cases)
    {
        ConfigureParam(c.type, c.min, c.max, c.min);
        Click(90, 50);
        EXPECT_EQ(c.expected, Events()) << c.min << ".." << c.max;
    }
    // Reversed, the end of the range is the minimum.
    ConfigureParam(ParamTypeReal, -10.0, 10.0, 0.0);
    m_pSwitch->GetParamControl().SetReverse(true);
    Click(90, 50);
    EXPECT_EQ("begin set -10 set 10 end", Events());
}

TEST_F(CGUIImageParamToggleSwitchTest, DoubleClick_IsOneMorePressAndRelease)
{
    Press(90, 50);
    Release(90, 50);
    // The second press carries a click count of 2 and must act like a single one, leaving the
    // switch up and the gestures paired.
    Press(90, 50, 0, 2);
    Release(90, 50, 0, 2);
    EXPECT_FALSE(Down());
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_GE(m_Param.m_Begins, 2);
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamToggleSwitchTest, Disabled_TheLookFollowsThePressButTheParameterStays)
{
    // Disabling the parameter control leaves the widget itself enabled, so the press is still
    // taken and shown. The gesture is opened and closed as usual, but no value is set between its
    // begin and end.
    m_pSwitch->GetParamControl().SetEnabled(false);
    Press(90, 50);
    EXPECT_TRUE(Down());
    EXPECT_EQ(PushableWidget::StatePushed, ShownState());
    Release(90, 50);
    EXPECT_EQ("begin end", Events());
    EXPECT_EQ(0.0, m_Param.GetValue());
}

} // namespace
