// The image knob hosted in a key window: drags, Shift in mid-drag, the wheel, keys, resets and the fine edit
// dialog through its mouse and keyboard controls, and the film-strip frame its drawer shows.

#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"

#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>

namespace {

using namespace SkinControlsTest;

const uint32_t kKnobRed = 0xFFFF0000u;
const uint32_t kKnobWhite = 0xFFFFFFFFu;

class CGUIImageParamKnobTest : public CSkinControlsFixture
{
protected:
    // A knob of 20 x 20 frames at (80, 40), with a red strip in every state slot but those left out, connected
    // to the parameter.
    CGUIImageParamKnob* AddKnob(int frames, std::vector<int> emptySlots = {})
    {
        auto* knob = new CGUIImageParamKnob(m_Placeholder);
        knob->GetKnobGraphics().SetImagesCount(frames);
        for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
            if (std::find(emptySlots.begin(), emptySlots.end(), slot) == emptySlots.end())
                knob->GetKnobGraphics().SetImage(slot, *m_Strip(frames), nullptr);
        knob->GetKnobGraphics().FitSize();
        Place(knob, 80, 40);
        m_Events.clear();
        return knob;
    }
    // A red strip of 20 x 20 frames, kept until the end of the test.
    std::function<Zolva::Graphics::ISharedImage*(int)> m_Strip = [this](int frames) {
        m_Images.emplace_back(GraphicsTest::NewImage(20, 20 * frames, kKnobRed));
        return m_Images.back().get();
    };
    std::vector<std::unique_ptr<Zolva::Graphics::ISharedImage>> m_Images;
};

TEST_F(CGUIImageParamKnobTest, Drag_ThePixelRangeUpReachesOneStaysThereAndComesBackAtOnce)
{
    CGUIImageParamKnob* knob = AddKnob(41);
    knob->GetParamControl().SetPositionsCount(-1);
    knob->SetPixelRange(40);
    Press(90, 50);
    EXPECT_TRUE(knob->GetPushableState().IsPushed());
    EXPECT_EQ(PushableWidget::StatePushed, knob->GetKnobGraphics().GetStripDrawer().GetImageIndex());
    Drag(90, 10);
    EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
    Drag(90, 0);
    EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
    // One pixel back below the range's end lowers the value by one pixel's worth.
    Drag(90, 11);
    EXPECT_DOUBLE_EQ(0.975, m_Param.GetValue());
    Release(90, 11);
    EXPECT_FALSE(knob->GetPushableState().IsPushed());
    EXPECT_EQ("begin set 1 set 1 set 0.975 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_EQ(1, m_Param.m_Pairs);
}

TEST_F(CGUIImageParamKnobTest, Drag_ShiftInMidDragContinuesFromTheCurrentValueAtATenth)
{
    CGUIImageParamKnob* knob = AddKnob(41);
    knob->GetParamControl().SetPositionsCount(-1);
    knob->SetPixelRange(40);
    Press(90, 50);
    Drag(90, 30);
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    Drag(90, 20, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(0.525, m_Param.GetValue());
    Drag(90, 10, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(0.55, m_Param.GetValue());
    // Shift let go: full speed again from where the fine segment ended.
    Drag(90, 0);
    EXPECT_DOUBLE_EQ(0.8, m_Param.GetValue());
    Release(90, 0);
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_EQ(1, m_Param.m_Pairs);
    EXPECT_FALSE(knob->GetParamControl().IsFineMode());
}

TEST_F(CGUIImageParamKnobTest, Drag_ShiftKeyPressedAndLetGoInMidDragLeavesTheDragsGestureOpen)
{
    CGUIImageParamKnob* knob = AddKnob(41);
    knob->GetParamControl().SetPositionsCount(-1);
    knob->SetPixelRange(40);
    Mouse(NSMouseMoved, 90, 50);
    ASSERT_TRUE(knob->HasFocus());
    Press(90, 50);
    Drag(90, 30);
    // The modifier key itself reaches the focused knob as a key press and a key release.
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSFlagsChanged, m_Window, nullptr, nullptr, NSShiftKeyMask));
    Drag(90, 20, NSShiftKeyMask);
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSFlagsChanged, m_Window, nullptr, nullptr, 0));
    EXPECT_TRUE(m_Param.IsCaptured());
    Drag(90, 10);
    Release(90, 10);
    EXPECT_EQ("begin set 0.5 set 0.525 set 0.775 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamKnobTest, Drag_HorizontalAndWithoutPixelRange)
{
    CGUIImageParamKnob* knob = AddKnob(41);
    knob->GetParamControl().SetPositionsCount(-1);
    knob->SetPixelRange(40);
    knob->SetHorizontalDrag(true);
    Press(90, 50);
    Drag(110, 20); // only the horizontal travel counts
    Release(110, 20);
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    Events();
    // A pixel range of 0 switches dragging off: the gesture is still bracketed.
    knob->SetPixelRange(0);
    Press(90, 50);
    Drag(130, 50);
    Release(130, 50);
    EXPECT_EQ("begin end", Events());
}

TEST_F(CGUIImageParamKnobTest, KeysAndWheel_MoveOnePositionOfAStepParameterPerPressAndNotch)
{
    ConfigureParam(ParamTypeInteger, 0.0, 4.0, 0.0);
    CGUIImageParamKnob* knob = AddKnob(5);
    knob->SetFocus(true);
    ASSERT_EQ(5, knob->GetParamControl().GetPositionsCount());
    // A held key repeats inside one gesture that its release ends.
    KeyDown(kUp);
    KeyDown(kUp);
    KeyUp(kUp);
    EXPECT_EQ("begin set 1 set 2 end", Events());
    Wheel(90, 50, 1.0);
    EXPECT_EQ("begin set 3 end", Events());
    Wheel(90, 50, -2.0);
    EXPECT_EQ("begin set 1 end", Events());
    struct SCase
    {
        const char* m_Key;
        bool m_Reversed;
        double m_Expected;
    };
    // From value 1 (position 0.25, or 0.75 reversed): '+' and '-' step the value up and down whatever the
    // reversal, the arrows step the position.
    const SCase cases[] = {{kRight, false, 2.0}, {kDown, false, 0.0}, {kLeft, false, 0.0}, {"+", false, 2.0},
                           {"-", false, 0.0},    {"+", true, 2.0},    {"-", true, 0.0},    {kUp, true, 0.0},
                           {kPageUp, false, 4.0}, {kPageDown, false, 0.0}};
    for (const SCase& c : cases)
    {
        knob->GetParamControl().SetReverse(c.m_Reversed);
        m_Param.SetValue(1.0);
        Key(c.m_Key);
        EXPECT_EQ(c.m_Expected, m_Param.GetValue()) << c.m_Key << " reversed " << c.m_Reversed;
    }
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamKnobTest, Keys_PageAndFineStepsOfAContinuousParameterFollowThePixelRange)
{
    CGUIImageParamKnob* knob = AddKnob(2);
    knob->GetParamControl().SetPositionsCount(-1);
    knob->SetFocus(true);
    Key(kPageUp);
    EXPECT_DOUBLE_EQ(5.0 / 60.0, m_Param.GetValue());
    Key(kUp, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(5.0 / 60.0 + 0.1 / 60.0, m_Param.GetValue());
    Key(kPageDown);
    EXPECT_NEAR(0.1 / 60.0, m_Param.GetValue(), 1e-15);
    knob->SetPixelRange(0);
    m_Events.clear();
    Key(kUp);
    EXPECT_EQ("begin set 0.00166667 end", Events());
    EXPECT_EQ(nullptr, knob->GetKeyboardControl().GetFineEditDialog());
}

TEST_F(CGUIImageParamKnobTest, Resets_TheKeyHasNoBracketTheModifierClickAndTheRightButtonHaveOne)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 1.0, 0.0);
    CGUIImageParamKnob* knob = AddKnob(2);
    knob->SetFocus(true);
    Key("d");
    EXPECT_EQ("set 0", Events());
    m_Param.SetValue(1.0);
    Key("D");
    EXPECT_EQ("set 1 set 0", Events());
    m_Param.SetValue(1.0);
    m_Events.clear();
    Press(90, 50, NSAlternateKeyMask);
    EXPECT_FALSE(knob->GetPushableState().IsPushed());
    Release(90, 50, NSAlternateKeyMask);
    EXPECT_EQ("begin set 0 end", Events());
    m_Param.SetValue(1.0);
    m_Events.clear();
    RightPress(90, 50);
    EXPECT_EQ("begin set 0", Events());
    RightRelease(90, 50);
    EXPECT_EQ("end", Events());
    // Control-click drags normally while Option is the reset modifier; with "ctrl" it resets.
    m_Param.SetValue(1.0);
    m_Events.clear();
    Press(90, 50, NSControlKeyMask);
    Release(90, 50, NSControlKeyMask);
    EXPECT_EQ("begin end", Events());
    knob->GetMouseControl().SetResetModifierKey(SkinWidget::GetResetModifier("ctrl"));
    Click(90, 50, NSControlKeyMask);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamKnobTest, FineEditDialog_OpensAtTheDoubleClickAndAtTheWidgetForE)
{
    CGUIImageParamKnob* knob = AddKnob(2);
    knob->SetFocus(true);
    Press(90, 50);
    Release(90, 50);
    Press(90, 50, 0, 2);
    Release(90, 50, 0, 2);
    CGUISysParamFineEditDialog* dialog = knob->GetMouseControl().GetFineEditDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_NE(nullptr, dialog->GetNativeHandle());
    C2DPoint click(10, 10);
    Zolva::GUI::ClientToScreen(*knob, click);
    EXPECT_EQ(click, dialog->GetPosition());
    // The dialog's time on screen is a gesture of the knob.
    EXPECT_TRUE(m_Param.IsCaptured());
    // The key opens its own at the widget's top left; the knob's destruction closes both.
    ObjCSend<void>(m_Window, "makeKeyWindow");
    knob->SetFocus(true);
    Key("e");
    CGUISysParamFineEditDialog* keyDialog = knob->GetKeyboardControl().GetFineEditDialog();
    ASSERT_NE(nullptr, keyDialog);
    EXPECT_EQ(Zolva::GUI::GetScreenPosition(*knob), keyDialog->GetPosition());
    m_pRoot->RemoveChild(knob);
    delete knob;
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamKnobTest, FineEditDialog_ReopeningReplacesTheDialogAndWithoutHostNoneOpens)
{
    CGUIImageParamKnob* knob = AddKnob(2);
    knob->SetFocus(true);
    Key("e");
    ASSERT_NE(nullptr, knob->GetKeyboardControl().GetFineEditDialog());
    ObjCSend<void>(m_Window, "makeKeyWindow");
    knob->SetFocus(true);
    Key("E");
    ASSERT_NE(nullptr, knob->GetKeyboardControl().GetFineEditDialog());
    // The first dialog's gesture ended with it: one gesture is open, the second dialog's.
    EXPECT_EQ(2, m_Param.m_Begins);
    EXPECT_EQ(1, m_Param.m_Pairs);
    EXPECT_TRUE(m_Param.IsCaptured());

    CGUIImageParamKnob loose(m_Placeholder);
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    ParamKnob::OpenFineEditDialog(dialog, loose.GetParamControl(), loose, C2DPoint(10, 10));
    EXPECT_EQ(nullptr, dialog.get());
}

TEST_F(CGUIImageParamKnobTest, Frames_FollowThePositionAndTheCountSetsTheSteps)
{
    CGUIImageParamKnob* knob = AddKnob(64);
    knob->GetParamControl().SetPositionsCount(-1);
    const Zolva::Graphics::CMultiFilmStripDrawer& strip = knob->GetKnobGraphics().GetStripDrawer();
    struct SCase
    {
        double m_Value;
        int m_Frame;
    };
    for (const SCase& c : {SCase{0.0, 0}, SCase{0.5, 32}, SCase{1.0, 63}, SCase{0.49, 31}})
    {
        m_Param.SetValue(c.m_Value);
        EXPECT_EQ(c.m_Frame, strip.GetFrameIndex()) << c.m_Value;
    }
    // Without "images_count" a continuous parameter snaps to two positions.
    auto* plain = new CGUIImageParamKnob(m_Placeholder);
    m_pRoot->AddChild(plain, true);
    plain->GetParamControl().Connect(m_Param);
    EXPECT_EQ(2, plain->GetKnobGraphics().GetImagesCount());
    plain->GetParamControl().SetNormalizedValue(0.3);
    EXPECT_EQ(0.0, m_Param.GetValue());
    plain->GetParamControl().SetNormalizedValue(0.6);
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_EQ(1, plain->GetKnobGraphics().GetStripDrawer().GetFrameIndex());
    // A count below 1 is taken as 1, for the frames and the steps alike.
    plain->GetKnobGraphics().SetImagesCount(0);
    EXPECT_EQ(1, plain->GetKnobGraphics().GetImagesCount());
    EXPECT_EQ(1, plain->GetParamControl().GetPositionsCount());
    EXPECT_EQ(0, plain->GetKnobGraphics().GetStripDrawer().GetFrameIndex());
}

TEST_F(CGUIImageParamKnobTest, Looks_WithoutAHoverStripTheHoveredKnobDrawsNothingAndIsNotHit)
{
    CGUIImageParamKnob* knob = AddKnob(2, {PushableWidget::StateHover});
    Display();
    EXPECT_EQ(kKnobRed, Pixel(90, 50));
    EXPECT_TRUE(knob->HitTest(C2DPoint(10, 10)));
    knob->GetPushableState().SetValue(PushableWidget::StateHover);
    Display();
    EXPECT_EQ(kKnobWhite, Pixel(90, 50));
    EXPECT_FALSE(knob->HitTest(C2DPoint(10, 10)));
    knob->GetPushableState().Update();
    Display();
    EXPECT_EQ(kKnobRed, Pixel(90, 50));
}

TEST(ParamKnob, PositionStep_IsOnePositionOrNothingOrContinuous)
{
    Zolva::DataModel::Objects::CCaptureParam param;
    param.GetParamInfo().SetType(ParamTypeInteger);
    param.GetParamInfo().SetMax(4.0);
    Zolva::DataModel::Controls::CParamControl control(param);
    EXPECT_DOUBLE_EQ(0.25, ParamKnob::GetPositionStep(control));
    control.SetPositionsCount(1);
    EXPECT_EQ(0.0, ParamKnob::GetPositionStep(control));
    param.GetParamInfo().SetType(ParamTypeReal);
    control.SetPositionsCount(-1);
    EXPECT_EQ(-1.0, ParamKnob::GetPositionStep(control));
    EXPECT_EQ(1.0, ParamKnob::GetFineFactor(control));
    control.SetFineMode(true);
    EXPECT_DOUBLE_EQ(0.1, ParamKnob::GetFineFactor(control));
}

} // namespace
