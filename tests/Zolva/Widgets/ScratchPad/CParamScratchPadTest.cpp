// The XYZ scratch pad hosted in a key window: x and y follow drags from the
// segment's start (Shift continues finer without a jump), z follows the wheel
// and '+' and '-', the arrows and page keys step x and y, and the resets
// bracket each parameter in its own gesture. The three parameters count their
// gestures.

#include "Zolva/Widgets/ScratchPad/CParamScratchPad.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"

#include <CocoaStandIn/Modal.h>

namespace
{

using namespace SkinControlsTest;

// Extends the base fixture, whose m_Param serves as x, with two more counting parameters for y and
// z. All three write to the one m_Events log, so a test can check the order of events across axes:
// x entries carry no prefix, the others start with "y:" or "z:".
class CParamScratchPadTest : public CSkinControlsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first; only the y and z listeners are added here, since m_Param's events
        // already reach the log through the base.
        CSkinControlsFixture::SetUp();
        for (auto* param : {&m_YParam, &m_ZParam})
        {
            ZolvaTest::CFunctionCommand* commands = param == &m_YParam ? m_YCommands : m_ZCommands;
            param->GetBeginCaptureEvent().AddListener(commands[0]);
            param->GetEndCaptureEvent().AddListener(commands[1]);
            param->GetValueSetEvent().AddListener(commands[2]);
        }
    }
    void TearDown() override
    {
        for (auto* param : {&m_YParam, &m_ZParam})
        {
            // Must pick the same array and indices as SetUp, because listeners are removed by
            // address. They go before the base teardown, so y and z events raised during it are no
            // longer logged.
            ZolvaTest::CFunctionCommand* commands = param == &m_YParam ? m_YCommands : m_ZCommands;
            param->GetBeginCaptureEvent().RemoveListener(&commands[0]);
            param->GetEndCaptureEvent().RemoveListener(&commands[1]);
            param->GetValueSetEvent().RemoveListener(&commands[2]);
        }
        CocoaStandInClearModalSteps();
        CSkinControlsFixture::TearDown();
    }
    // The minimum and the default are fixed at 0, which is why the reset tests expect 0. Setting
    // the value raises the value event and so adds to the log; callers clear m_Events before
    // checking what an input does.
    static void Configure(ZolvaTest::CCountingCaptureParam& param, int type, double max, double value)
    {
        Zolva::DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetType(type);
        info.SetMax(max);
        info.SetMin(0.0);
        info.SetDefaultValue(0.0);
        param.SetValue(value);
    }
    // A 100 x 100 pad at (80, 40) on x, y and z (continuous 0..1 at 0.5 each
    // unless configured otherwise), with the pointer over it (so it has the
    // keyboard focus) and the log emptied.
    CParamScratchPad* AddPad(bool connectZ = true)
    {
        auto* pad = new CParamScratchPad(m_Placeholder, m_Placeholder, m_Placeholder);
        pad->SetSize(C2DSize(100, 100));
        pad->SetPosition(C2DPoint(80, 40));
        m_pRoot->AddChild(pad, true);
        pad->GetXControl().Connect(m_Param);
        pad->GetYControl().Connect(m_YParam);
        // Without z the control stays on the placeholder, while m_ZParam is still configured to
        // 0.5 below. A test can thus prove that input leaves it alone.
        if (connectZ)
            pad->GetZControl().Connect(m_ZParam);
        else
            pad->SetZEnabled(false);
        ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
        Configure(m_YParam, ParamTypeReal, 1.0, 0.5);
        Configure(m_ZParam, ParamTypeReal, 1.0, 0.5);
        for (auto* control : {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()})
            control->SetPositionsCount(-1);
        // The pad covers 80 to 179 across and 40 to 139 down, so this point is inside it with room
        // to drag both ways. Key tests depend on this move for the focus.
        Mouse(NSMouseMoved, 130, 90);
        m_Events.clear();
        return pad;
    }
    // Also true when no gesture took place at all, as after the unbracketed "d" reset. Tests that
    // need a gesture therefore check the event log or the pair counts too.
    bool AllBalanced() const { return m_Param.IsBalanced() && m_YParam.IsBalanced() && m_ZParam.IsBalanced(); }

    ZolvaTest::CCountingCaptureParam m_YParam;
    ZolvaTest::CCountingCaptureParam m_ZParam;
    // The order begin, end, set is relied on by the indices in SetUp and TearDown; m_ZCommands
    // keeps the same order.
    ZolvaTest::CFunctionCommand m_YCommands[3] = {
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("y:begin"); }},
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("y:end"); }},
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("y:set " + Number(m_YParam.GetValue())); }}};
    ZolvaTest::CFunctionCommand m_ZCommands[3] = {
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("z:begin"); }},
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("z:end"); }},
        ZolvaTest::CFunctionCommand{[this] { m_Events.push_back("z:set " + Number(m_ZParam.GetValue())); }}};
};

TEST_F(CParamScratchPadTest, Construction_EmptyMouseSensitiveDrawerDefaultRangesAndFocusOnMouseOver)
{
    CParamScratchPad* pad = AddPad();
    EXPECT_TRUE(pad->GetEmptyGraphics().IsTransparent());
    // (99, 99) is the last pixel of the 100 x 100 pad: the drawer is transparent yet takes the
    // mouse over its whole area.
    EXPECT_TRUE(pad->GetEmptyGraphics().HitTest(C2DPoint(99, 99)));
    EXPECT_TRUE(pad->IsAutoFocus());
    EXPECT_TRUE(pad->HasFocus());
    EXPECT_EQ(40, pad->GetXPixelRange());
    EXPECT_EQ(40, pad->GetYPixelRange());
    EXPECT_EQ(40, pad->GetZPixelRange());
    // Both input controls take the ranges; the getters round.
    pad->SetXPixelRange(20.4);
    pad->SetYPixelRange(20.5);
    // Zero is accepted as a range and kept, not replaced by the default.
    pad->SetZPixelRange(0.0);
    EXPECT_EQ(20, pad->GetXPixelRange());
    EXPECT_EQ(21, pad->GetYPixelRange());
    EXPECT_EQ(0, pad->GetZPixelRange());
    EXPECT_DOUBLE_EQ(20.4, pad->GetKeyboardControl().GetXRange());
    EXPECT_DOUBLE_EQ(20.5, pad->GetKeyboardControl().GetYRange());
    EXPECT_DOUBLE_EQ(0.0, pad->GetKeyboardControl().GetZRange());
    pad->SetZEnabled(false);
    EXPECT_FALSE(pad->GetMouseControl().IsZEnabled());
    EXPECT_FALSE(pad->GetKeyboardControl().IsZEnabled());
}

TEST_F(CParamScratchPadTest, Drag_FromTheSegmentStartClampsAndComesBack)
{
    AddPad();
    Press(130, 90);
    // 20 pixels right and 20 up, at 40 pixels for the full range, add 0.5 to each axis: 0.5 +
    // 20/40 = 1.
    Drag(150, 70);
    EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(1.0, m_YParam.GetValue());
    Drag(170, 50);
    EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(1.0, m_YParam.GetValue());
    // Measured from the press point, not from the clamped value: 0.5 + 10/40 = 0.75. Adding up
    // steps from the limit would give 1 - 30/40 = 0.25 instead.
    Drag(140, 80);
    EXPECT_DOUBLE_EQ(0.75, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.75, m_YParam.GetValue());
    Release(140, 80);
    // A drag held at the limit still sets the value, hence the repeated "set 1". Each drag sets x
    // before y.
    EXPECT_EQ("begin y:begin set 1 y:set 1 set 1 y:set 1 set 0.75 y:set 0.75 end y:end", Events());
    EXPECT_TRUE(AllBalanced());
    EXPECT_EQ(0, m_ZParam.m_Begins);
}

TEST_F(CParamScratchPadTest, Drag_ShiftInMidDragContinuesAtATenthWithoutAJump)
{
    CParamScratchPad* pad = AddPad();
    Press(130, 90);
    Drag(134, 86);
    EXPECT_DOUBLE_EQ(0.6, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.6, m_YParam.GetValue());
    // Shift pressed at the same point: no jump.
    Drag(134, 86, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(0.6, m_Param.GetValue());
    // Shift makes the range ten times longer, so 20 pixels add 20/400 = 0.05 to the 0.6 reached
    // before.
    Drag(154, 66, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(0.65, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.65, m_YParam.GetValue());
    // Shift let go: full speed from where the fine segment ended.
    Drag(158, 62);
    // A new segment starts at 0.65, and 4 pixels add 4/40 = 0.1. Counted from the press, the 28
    // pixels would have run into the limit at 1.
    EXPECT_DOUBLE_EQ(0.75, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.75, m_YParam.GetValue());
    Release(158, 62);
    EXPECT_FALSE(pad->GetXControl().IsFineMode());
    EXPECT_FALSE(pad->GetMouseControl().IsDragging());
    EXPECT_TRUE(AllBalanced());
    // Changing speed starts a new segment but not a new gesture: one begin and end pair spans the
    // whole drag.
    EXPECT_EQ(1, m_Param.m_Pairs);
    EXPECT_EQ(1, m_YParam.m_Pairs);
}

TEST_F(CParamScratchPadTest, Drag_ARangeOfZeroStopsThatAxis)
{
    CParamScratchPad* pad = AddPad();
    pad->SetXPixelRange(0.0);
    Press(130, 90);
    Drag(150, 80);
    Release(150, 80);
    // x stays finite and unmoved despite the zero range, while y still gains 10/40 = 0.25.
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.75, m_YParam.GetValue());
    EXPECT_TRUE(AllBalanced());
}

TEST_F(CParamScratchPadTest, WheelAndKeys_MoveByTheRangeOrOnePosition)
{
    // expectedZ is on a 0 to 1 scale. A continuous z moves by 1/40, or 1/400 with Shift; a
    // discrete one moves by a whole position.
    const struct
    {
        const char* what;
        bool discreteZ;
        unsigned long flags;
        double expectedZ;
    } cases[] = {{"wheel", false, 0, 0.5 + 1.0 / 40},
                 {"wheel", false, NSShiftKeyMask, 0.5 + 1.0 / 400},
                 {"wheel", true, 0, 1.0},
                 {"+", false, 0, 0.5 + 1.0 / 40},
                 {"+", false, NSShiftKeyMask, 0.5 + 1.0 / 400},
                 {"+", true, 0, 1.0},
                 {"-", true, 0, 0.0},
                 {"-", false, 0, 0.5 - 1.0 / 40}};
    for (const auto& c : cases)
    {
        CParamScratchPad* pad = AddPad();
        if (c.discreteZ)
        {
            // Values 0, 1 and 2 give three positions. Starting at 1, one step leads to 2 or 0,
            // which the division by 2 below turns into 1.0 or 0.0.
            Configure(m_ZParam, ParamTypeInteger, 2.0, 1.0);
            pad->GetZControl().SetPositionsCount(3);
        }
        if (std::string(c.what) == "wheel")
            Wheel(130, 90, 1, c.flags);
        else
            Key(c.what, c.flags);
        const double z = c.discreteZ ? m_ZParam.GetValue() / 2.0 : m_ZParam.GetValue();
        EXPECT_NEAR(c.expectedZ, z, 1e-12) << c.what << " " << c.discreteZ << " " << c.flags;
        EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
        EXPECT_DOUBLE_EQ(0.5, m_YParam.GetValue());
        // The wheel leaves the fine mode off; a key release leaves it as Shift is.
        EXPECT_EQ(std::string(c.what) != "wheel" && c.flags != 0, pad->GetZControl().IsFineMode());
        EXPECT_TRUE(AllBalanced()) << c.what;
        // AddPad puts every pad at the same place, so the old one must leave the root before the
        // next case. Once removed, it is deleted by the test.
        m_pRoot->RemoveChild(pad);
        delete pad;
    }
}

TEST_F(CParamScratchPadTest, Keys_ArrowsAndPagesStepXAndY)
{
    // An arrow key moves one pixel's worth, 1/40 = 0.025; a page key moves y by 0.125, five times
    // as far.
    const struct
    {
        const char* key;
        double x, y;
    } cases[] = {{kUp, 0.5, 0.525},    {kDown, 0.5, 0.475},         {kLeft, 0.475, 0.5},
                 {kRight, 0.525, 0.5}, {kPageUp, 0.5, 0.5 + 0.125}, {kPageDown, 0.5, 0.5 - 0.125}};
    for (const auto& c : cases)
    {
        CParamScratchPad* pad = AddPad();
        Key(c.key);
        EXPECT_DOUBLE_EQ(c.x, m_Param.GetValue());
        EXPECT_DOUBLE_EQ(c.y, m_YParam.GetValue());
        EXPECT_TRUE(AllBalanced());
        m_pRoot->RemoveChild(pad);
        delete pad;
    }
    // Auto-repeat: many steps inside one gesture, ended by the release.
    AddPad();
    KeyDown(kUp);
    // A second key-down without a release stands for auto-repeat: it adds another 0.025 but no
    // second "y:begin".
    KeyDown(kUp);
    KeyUp(kUp);
    EXPECT_EQ("y:begin y:set 0.525 y:set 0.55 y:end", Events());
    EXPECT_TRUE(AllBalanced());
}

TEST_F(CParamScratchPadTest, Keys_DResetsWithoutBracketAndEOpensTheDialogOnlyWithZ)
{
    CParamScratchPad* pad = AddPad();
    Key("d");
    EXPECT_EQ("set 0 y:set 0 z:set 0", Events());
    EXPECT_TRUE(AllBalanced());
    Key("e");
    EXPECT_NE(nullptr, pad->GetKeyboardControl().GetFineEditDialog());
    m_pRoot->RemoveChild(pad);
    delete pad;

    pad = AddPad(false);
    // The counter belongs to the fixture and AddPad doesn't reset it, so the check below compares
    // against this value instead of 0.
    const int zBegins = m_ZParam.m_Begins;
    Key("E");
    EXPECT_EQ(nullptr, pad->GetKeyboardControl().GetFineEditDialog());
    Mouse(NSLeftMouseDown, 130, 90, 2);
    Mouse(NSLeftMouseUp, 130, 90, 2);
    // The mouse control has its own dialog pointer, checked apart from the keyboard control's.
    EXPECT_EQ(nullptr, pad->GetMouseControl().GetFineEditDialog());
    // z stays on the placeholder: the wheel leaves the parameter alone.
    Wheel(130, 90, 1);
    EXPECT_DOUBLE_EQ(0.5, m_ZParam.GetValue());
    EXPECT_EQ(zBegins, m_ZParam.m_Begins);
}

TEST_F(CParamScratchPadTest, Resets_OptionPressAndRightButtonBracketEachParameter)
{
    AddPad();
    Press(130, 90, NSAlternateKeyMask);
    // With Option the whole reset happens at the press: all three gestures open, then the values
    // are set, then all close. The release adds nothing.
    EXPECT_EQ("begin y:begin z:begin set 0 y:set 0 z:set 0 end y:end z:end", Events());
    Release(130, 90, NSAlternateKeyMask);
    EXPECT_EQ("", Events());
    EXPECT_TRUE(AllBalanced());

    // The first reset left the parameters at 0. Moving them back to 0.5 makes the second one a
    // real change, and the log is cleared of these sets.
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    Configure(m_YParam, ParamTypeReal, 1.0, 0.5);
    Configure(m_ZParam, ParamTypeReal, 1.0, 0.5);
    m_Events.clear();
    RightPress(130, 90);
    // The right button begins and sets one parameter after another, and holds all three gestures
    // open until its release.
    EXPECT_EQ("begin set 0 y:begin y:set 0 z:begin z:set 0", Events());
    RightRelease(130, 90);
    EXPECT_EQ("end y:end z:end", Events());
    EXPECT_TRUE(AllBalanced());
}

} // namespace
