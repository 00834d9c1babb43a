// The image joystick hosted in a key window: where its drawer puts the thumb
// for the positions, size, margins and thumb centre, what it redraws and hits,
// the pixel ranges it gives the scratch-pad controls, and a drag of the thumb
// counted in gestures.

#include "Zolva/Widgets/Joystick/CGUIImageParamJoystick.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>
#include <vector>

namespace
{

using namespace SkinControlsTest;

// The same value fills the thumb picture and is compared with window pixels, so the checks for a
// missing thumb need a background of another colour.
const uint32_t kThumbRed = 0xFFFF0000u;

// Keeps every redraw rectangle in the order it was requested, so a test can tell the first from
// the last.
struct CJoystickRedraws : Zolva::Core::TIArgCommand<const C2DRectangle&>
{
    void Execute(const C2DRectangle& rectangle) override { m_Rectangles.push_back(rectangle); }
    std::vector<C2DRectangle> m_Rectangles;
};

// The joystick under test reads x from the base fixture's parameter and y from m_YParam. Tests set
// margins after AddJoystick, and those calls are recorded as redraws too, so a test that checks
// rectangles clears the list first.
class CGUIImageParamJoystickTest : public CSkinControlsFixture
{
protected:
    // The pointer is null when no joystick was added or RemoveJoystick has already deleted it;
    // otherwise the listener is detached before the base fixture tears down.
    void TearDown() override
    {
        if (m_pJoystick)
            m_pJoystick->GetJoystickGraphics().GetRedrawEvent().RemoveListener(&m_Redraws);
        CSkinControlsFixture::TearDown();
    }
    // A joystick of the size at (20, 20) with a red thumb of the size in every
    // look, x on the parameter and y on the second one, both continuous at the
    // positions.
    CGUIImageParamJoystick* AddJoystick(const C2DSize& size, const C2DSize& thumb, double x, double y)
    {
        auto* joystick = new CGUIImageParamJoystick(m_Placeholder, m_Placeholder, m_Placeholder);
        // One picture serves every state slot, so a change of look alters neither the thumb's size
        // nor its colour. The fixture owns it beyond the joystick's removal.
        m_Images.emplace_back(GraphicsTest::NewImage(thumb.GetWidth(), thumb.GetHeight(), kThumbRed));
        for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
            joystick->GetJoystickGraphics().SetThumbImage(slot, *m_Images.back(), nullptr);
        joystick->SetSize(size);
        joystick->SetPosition(C2DPoint(20, 20));
        m_pRoot->AddChild(joystick, true);
        joystick->GetXControl().Connect(m_Param);
        joystick->GetYControl().Connect(m_YParam);
        // ConfigureParam sets up only the x parameter, so the second one gets its type, range and
        // value by hand.
        Zolva::DataModel::Objects::CParamInfo& info = m_YParam.GetParamInfo();
        info.SetType(ParamTypeReal);
        info.SetMax(1.0);
        info.SetMin(0.0);
        m_YParam.SetValue(y);
        ConfigureParam(ParamTypeReal, 0.0, 1.0, x);
        // A count of -1 makes the control continuous; with a few discrete positions, values such
        // as 0.75 could not be reached.
        joystick->GetXControl().SetPositionsCount(-1);
        joystick->GetYControl().SetPositionsCount(-1);
        // Attached last, so the redraws caused by the set-up above are not recorded.
        joystick->GetJoystickGraphics().GetRedrawEvent().AddListener(m_Redraws);
        m_pJoystick = joystick;
        m_Events.clear();
        return joystick;
    }
    // Lets one test run several joysticks in turn. Clearing the pointer keeps TearDown from
    // touching the deleted joystick, and clearing the rectangles gives the next one an empty
    // record.
    void RemoveJoystick()
    {
        m_pJoystick->GetJoystickGraphics().GetRedrawEvent().RemoveListener(&m_Redraws);
        m_pRoot->RemoveChild(m_pJoystick);
        delete m_pJoystick;
        m_pJoystick = nullptr;
        m_Redraws.m_Rectangles.clear();
    }

    ZolvaTest::CCountingCaptureParam m_YParam;
    CGUIImageParamJoystick* m_pJoystick = nullptr;
    CJoystickRedraws m_Redraws;
    std::vector<std::unique_ptr<Zolva::Graphics::ISharedImage>> m_Images;
};

TEST_F(CGUIImageParamJoystickTest, ThumbPosition_CentreOnTheMarginLinesYUpward)
{
    // In the first four rows the thumb's corner is margin + position * (size - 2 * margin) - half
    // the thumb, with y counted from the bottom. For x = 1 that is 10 + 80 - 10 = 80; for y = 0.5
    // it is 50 - 5 = 45. The thumb may overhang the edge, as -5 and 95 show.
    const struct
    {
        C2DSize size, thumb;
        int hMargin, vMargin;
        double x, y;
        C2DPoint expected;
    } cases[] = {
        {{100, 100}, {20, 10}, 10, 0, 0.0, 0.5, {0, 45}},
        {{100, 100}, {20, 10}, 10, 0, 1.0, 0.5, {80, 45}},
        {{100, 100}, {20, 10}, 10, 0, 0.5, 1.0, {40, -5}},
        {{100, 100}, {20, 10}, 10, 0, 0.5, 0.0, {40, 95}},
        // Smaller than twice the margins: the travel runs backward.
        {{10, 10}, {4, 4}, 10, 10, 1.0, 1.0, {-1, 8}},
    };
    for (const auto& c : cases)
    {
        CGUIImageParamJoystick* joystick = AddJoystick(c.size, c.thumb, c.x, c.y);
        joystick->GetJoystickGraphics().SetHorizontalMargin(c.hMargin);
        joystick->GetJoystickGraphics().SetVerticalMargin(c.vMargin);
        EXPECT_EQ(c.expected, joystick->GetJoystickGraphics().GetThumbPosition()) << c.x << ", " << c.y;
        EXPECT_TRUE(joystick->GetJoystickGraphics().IsTransparent());
        RemoveJoystick();
    }
    // An explicit thumb centre replaces the halves.
    CGUIImageParamJoystick* joystick = AddJoystick(C2DSize(100, 100), C2DSize(20, 10), 0.0, 0.0);
    EXPECT_EQ(C2DPoint(10, 5), joystick->GetJoystickGraphics().GetThumbCenter());
    EXPECT_EQ(C2DSize(20, 10), joystick->GetJoystickGraphics().GetThumbSize());
    // A negative coordinate keeps the half for its axis, while 0 is a real centre. With no
    // margins, x becomes 0 - 0 = 0 and y stays 100 - 5 = 95.
    joystick->GetJoystickGraphics().SetThumbCenter(0, -1);
    EXPECT_EQ(C2DPoint(0, 5), joystick->GetJoystickGraphics().GetThumbCenter());
    EXPECT_EQ(C2DPoint(0, 95), joystick->GetJoystickGraphics().GetThumbPosition());
}

TEST_F(CGUIImageParamJoystickTest, Redraw_OldAndNewThumbOnAMoveWholeOnMarginAndLook)
{
    CGUIImageParamJoystick* joystick = AddJoystick(C2DSize(100, 100), C2DSize(20, 10), 0.0, 0.5);
    joystick->GetJoystickGraphics().SetHorizontalMargin(10);
    m_Redraws.m_Rectangles.clear();
    m_Param.SetValue(1.0);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(2u, m_Redraws.m_Rectangles.size());
    // The margin's whole redraw leaves the last thumb rectangle where the thumb
    // was drawn before it.
    EXPECT_EQ(C2DRectangle(-10, 45, 20, 10), m_Redraws.m_Rectangles[0]);
    // With the margin of 10 the new corner is 10 + 80 - 10 = 80.
    EXPECT_EQ(C2DRectangle(80, 45, 20, 10), m_Redraws.m_Rectangles[1]);
    m_Redraws.m_Rectangles.clear();
    // An equal margin does nothing; a new one redraws the whole drawer and the
    // thumb's travel.
    joystick->GetJoystickGraphics().SetHorizontalMargin(10);
    EXPECT_TRUE(m_Redraws.m_Rectangles.empty());
    joystick->GetJoystickGraphics().SetHorizontalMargin(20);
    ASSERT_FALSE(m_Redraws.m_Rectangles.empty());
    // Only the first rectangle is fixed; more may follow for the thumb.
    EXPECT_EQ(C2DRectangle(0, 0, 100, 100), m_Redraws.m_Rectangles[0]);
    // The value is still 1, so x is 20 + 60 - 10 = 70.
    EXPECT_EQ(C2DPoint(70, 45), joystick->GetJoystickGraphics().GetThumbPosition());
    m_Redraws.m_Rectangles.clear();
    joystick->GetPushableState().SetPushed(true);
    EXPECT_EQ(PushableWidget::StatePushed, joystick->GetPushableState().GetValue());
    ASSERT_FALSE(m_Redraws.m_Rectangles.empty());
    // The whole redraw is looked for at the end, so other rectangles may precede it.
    EXPECT_EQ(C2DRectangle(0, 0, 100, 100), m_Redraws.m_Rectangles.back());
}

TEST_F(CGUIImageParamJoystickTest, Ranges_FollowSizeAndMarginsInBothControls)
{
    CGUIImageParamJoystick* joystick = AddJoystick(C2DSize(100, 60), C2DSize(20, 10), 0.5, 0.5);
    EXPECT_DOUBLE_EQ(100.0, joystick->GetMouseControl().GetXRange());
    EXPECT_DOUBLE_EQ(60.0, joystick->GetMouseControl().GetYRange());
    joystick->GetJoystickGraphics().SetHorizontalMargin(10);
    joystick->GetJoystickGraphics().SetVerticalMargin(5);
    // Each margin counts on both sides: 100 - 2 * 10 = 80 and 60 - 2 * 5 = 50.
    EXPECT_DOUBLE_EQ(80.0, joystick->GetMouseControl().GetXRange());
    EXPECT_DOUBLE_EQ(50.0, joystick->GetMouseControl().GetYRange());
    EXPECT_DOUBLE_EQ(80.0, joystick->GetKeyboardControl().GetXRange());
    EXPECT_DOUBLE_EQ(50.0, joystick->GetKeyboardControl().GetYRange());
    EXPECT_DOUBLE_EQ(40.0, joystick->GetMouseControl().GetZRange());
    joystick->SetSize(C2DSize(20, 60));
    // The margins use up the whole width, 20 - 2 * 10, which leaves no horizontal travel.
    EXPECT_DOUBLE_EQ(0.0, joystick->GetMouseControl().GetXRange());
    joystick->SetZEnabled(false);
    EXPECT_FALSE(joystick->GetMouseControl().IsZEnabled());
    EXPECT_FALSE(joystick->GetKeyboardControl().IsZEnabled());
}

TEST_F(CGUIImageParamJoystickTest, Hosted_OnlyTheThumbIsDrawnAndHitAndDragsMoveIt)
{
    CGUIImageParamJoystick* joystick = AddJoystick(C2DSize(100, 100), C2DSize(20, 10), 0.5, 0.5);
    joystick->GetJoystickGraphics().SetHorizontalMargin(10);
    // Thumb at (40, 45) in the joystick, (60, 65) in the window.
    Display();
    EXPECT_EQ(kThumbRed, Pixel(70, 70));
    EXPECT_NE(kThumbRed, Pixel(30, 30));
    // HitTest takes joystick coordinates, where the thumb covers x 40 to 59 and y 45 to 54.
    EXPECT_TRUE(joystick->GetJoystickGraphics().HitTest(C2DPoint(45, 50)));
    EXPECT_FALSE(joystick->GetJoystickGraphics().HitTest(C2DPoint(10, 10)));
    // A press beside the thumb is not the joystick's.
    Press(30, 30);
    Release(30, 30);
    EXPECT_EQ("", Events());
    Mouse(NSMouseMoved, 70, 70);
    Press(70, 70);
    Drag(90, 60);
    Release(90, 60);
    // 20 pixels right over a range of 80 add 0.25. Below, 10 pixels up over the full height of 100
    // add 0.1, as no vertical margin is set.
    EXPECT_DOUBLE_EQ(0.75, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.6, m_YParam.GetValue());
    // x is 10 + 0.75 * 80 - 10 = 60 and y is 0.4 * 100 - 5 = 35.
    EXPECT_EQ(C2DPoint(60, 35), joystick->GetJoystickGraphics().GetThumbPosition());
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_TRUE(m_YParam.IsBalanced());
    // The whole drag is one gesture on each parameter, and the earlier press beside the thumb
    // added none.
    EXPECT_EQ(1, m_Param.m_Pairs);
    EXPECT_EQ(1, m_YParam.m_Pairs);
    Display();
    // The thumb now starts at (80, 55) in the window, so (90, 60) is inside it and its old middle
    // is uncovered.
    EXPECT_EQ(kThumbRed, Pixel(90, 60));
    EXPECT_NE(kThumbRed, Pixel(70, 70));
}

} // namespace
