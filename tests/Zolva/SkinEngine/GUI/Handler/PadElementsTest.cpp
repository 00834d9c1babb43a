// XYZ_PARAM_SCRATCH_PAD, XYZ_IMAGE_PARAM_JOYSTICK, XY_PARAM_PAD and XY_ZOOM_SELECT_PAD built from skins: their
// axes and warnings, pixel ranges, sizes and what drags, wheel turns, double clicks and moves do.

#include "Zolva/Widgets/Joystick/CGUIImageParamJoystick.h"
#include "Zolva/Widgets/Pads/CGUIParamMouseCoordinates.h"
#include "Zolva/Widgets/Pads/CGUIXYZoomSelector.h"
#include "Zolva/Widgets/ScratchPad/CParamScratchPad.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementsTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::IMessageLog;
using Zolva::DataModel::Objects::ICaptureParam;
using namespace Zolva::DataModel::GUIWidgets;

// Parses a one-element skin, takes the newest widget with Last, sends it mouse, wheel and key
// events in skin coordinates and compares the model parameters x, y and z, held as m_Param,
// m_YParam and m_ZParam. The arithmetic rests on these parameters starting at 0.5. A widget takes
// its first pointer move as an entry, so the tests move the pointer over it before the event that
// counts. Warnings pile up over several parses, so m_Messages is cleared once an earlier parse has
// warned.
class PadElements : public ControlElementsFixture
{
protected:
    // A scratch pad of 100 x 80 at (0, 0) from the attributes, the pointer over it.
    CParamScratchPad* ScratchPad(const std::string& attributes)
    {
        EXPECT_TRUE(ParseSkin("<XYZ_PARAM_SCRATCH_PAD width='100' height='80' " + attributes + "/>"));
        CParamScratchPad* pad = Last<CParamScratchPad>();
        Mouse(NSMouseMoved, 50, 40);
        // Whatever placing the pointer recorded is dropped, so that later events are looked at
        // alone.
        m_Events.clear();
        return pad;
    }
};

TEST_F(PadElements, AScratchPadWithoutParametersIsBuiltWithAWarningAndWithOnlyZSilently)
{
    CParamScratchPad* pad = ScratchPad("");
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(std::vector<std::string>{"XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"},
              Messages(IMessageLog::kWarning));
    // Without z_param_id the mouse leaves z disabled, though the pad still has a z control.
    EXPECT_FALSE(pad->GetMouseControl().IsZEnabled());
    EXPECT_EQ(C2DSize(100, 80), pad->GetSize());

    m_Messages.Clear();
    pad = ScratchPad("z_param_id='z'");
    ASSERT_NE(nullptr, pad);
    // One connected axis of the three is enough to silence the warning.
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());
    EXPECT_TRUE(pad->GetMouseControl().IsZEnabled());
    EXPECT_TRUE(pad->GetKeyboardControl().IsZEnabled());
}

TEST_F(PadElements, AScratchPadAxisOfPixelRangeZeroStaysStillWhileTheOtherMoves)
{
    // Zero and -1 differ: 0 is taken as given and freezes the axis, while -1 stands for no value
    // and leaves the default of 40.
    CParamScratchPad* pad = ScratchPad("x_param_id='x' y_param_id='y' x_pixel_range='0' y_pixel_range='-1'");
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(0, pad->GetXPixelRange());
    EXPECT_EQ(40, pad->GetYPixelRange()) << "-1 keeps the default";
    EXPECT_EQ(0.0, pad->GetKeyboardControl().GetXRange());
    Press(50, 40);
    // The pointer goes 20 pixels right and 20 up. Up is a falling pixel row but a rising value, so
    // y gains 20 / 40, while x gains nothing from its range of 0.
    Drag(70, 20);
    Release(70, 20);
    EXPECT_EQ(0.5, m_Param.GetValue()) << "x still";
    EXPECT_NEAR(1.0, m_YParam.GetValue(), 1e-9) << "20 pixels up of 40 from 0.5";
    // The axis that stood still must also end each gesture it began.
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_TRUE(m_YParam.IsBalanced());
}

TEST_F(PadElements, WithoutZADoubleClickOpensNoDialogAndTheWheelStillMovesZ)
{
    CParamScratchPad* pad = ScratchPad("x_param_id='x'");
    ASSERT_NE(nullptr, pad);
    // The last argument is the click count, which makes this press the second of a double click.
    Mouse(NSLeftMouseDown, 50, 40, 2);
    Mouse(NSLeftMouseUp, 50, 40, 2);
    EXPECT_EQ(nullptr, pad->GetMouseControl().GetFineEditDialog());
    // No model parameter is tied to z here, so the gesture is counted at the control's own begin
    // event.
    int zGestures = 0;
    ZolvaTest::CFunctionCommand onBegin([&zGestures] { ++zGestures; });
    pad->GetZControl().GetBeginCaptureEvent().AddListener(onBegin);
    Wheel(50, 40, 1);
    // The listener is a local object and the pad outlives it, so it has to be taken off the event
    // before the test ends.
    pad->GetZControl().GetBeginCaptureEvent().RemoveListener(&onBegin);
    EXPECT_EQ(1, zGestures) << "the wheel works on the placeholder's control";

    pad = ScratchPad("x_param_id='x' z_param_id='z'");
    Wheel(50, 40, 1);
    // One wheel step is one pixel of the default range of 40, so z goes from 0.5 to 0.525.
    EXPECT_NEAR(0.5 + 1.0 / 40, m_ZParam.GetValue(), 1e-9);
    Mouse(NSLeftMouseDown, 50, 40, 2);
    Mouse(NSLeftMouseUp, 50, 40, 2);
    EXPECT_NE(nullptr, pad->GetMouseControl().GetFineEditDialog()) << "with z, the fine-edit dialog of z";
}

TEST_F(PadElements, AZAxisOfOnePositionIsNotMovedByTheWheelOrTheKeys)
{
    CParamScratchPad* pad = ScratchPad("z_param_id='z' z_positions_count='1'");
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(1, pad->GetZControl().GetPositionsCount());
    // 0.7 lies off the single position, so a snap to it would show up as a changed value.
    m_ZParam.SetValue(0.7);
    // The count is taken just before the input, so the check below covers only the wheel turn and
    // the key press, one gesture each.
    const int begins = m_ZParam.m_Begins;
    Wheel(50, 40, 1);
    Key("+");
    EXPECT_EQ(0.7, m_ZParam.GetValue()) << "nowhere to step to, and no snap to the first position";
    EXPECT_EQ(begins + 2, m_ZParam.m_Begins) << "each still one gesture";
    EXPECT_TRUE(m_ZParam.IsBalanced());
}

TEST_F(PadElements, ThePixelRangePropertiesTruncateWritesAndReadBackTheRange)
{
    Require("p.x_pixel_range");
    Require("p.z_pixel_range");
    CParamScratchPad* pad = ScratchPad("id='p' x_param_id='x' x_pixel_range='25' reset_modifier_key='ctrl'");
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(2, pad->GetMouseControl().GetResetModifierKey());
    ICaptureParam* xRange = Find<ICaptureParam>("p.x_pixel_range");
    ASSERT_NE(nullptr, xRange);
    // y was not required, so its property is absent although the pad has a y range.
    EXPECT_FALSE(Has("p.y_pixel_range"));
    EXPECT_EQ(25.0, xRange->GetValue());
    // The default of the property is the skin's 25, not the pad's built-in 40.
    EXPECT_EQ(25.0, xRange->GetInfo().GetDefaultValue());
    // The upper limit is the largest 32-bit signed integer, in line with the whole pixels the
    // range is kept in.
    EXPECT_EQ(2147483647.0, xRange->GetInfo().GetMax());
    EXPECT_EQ("p.x_pixel_range", std::string(xRange->GetInfo().GetName()));
    // 37.9 becomes 37 and not 38. The keyboard range follows the write, and the property reads
    // back the stored 37, not the value written.
    xRange->SetValue(37.9);
    EXPECT_EQ(37, pad->GetXPixelRange());
    EXPECT_EQ(37.0, pad->GetKeyboardControl().GetXRange());
    EXPECT_EQ(37.0, xRange->GetValue());
    // z_pixel_range is not in the skin, so the property shows the default.
    EXPECT_EQ(40.0, Find<ICaptureParam>("p.z_pixel_range")->GetValue());
}

TEST_F(PadElements, AnXYPadSetsItsAxesFromThePointerAndOnePixelWideLeavesX)
{
    ASSERT_TRUE(ParseSkin("<XY_PARAM_PAD x_param_id='x' y_param_id='y' width='101' height='11'/>"));
    CGUIParamMouseCoordinates* pad = Last<CGUIParamMouseCoordinates>();
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(C2DSize(101, 11), pad->GetSize());
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());
    // Placed at (20, 40) as a layout would; the pointer comes from outside.
    pad->SetPosition(C2DPoint(20, 40));
    m_Param.SetValue(0.0);
    m_YParam.SetValue(0.0);
    // The pointer starts outside so that the next move is surely the entry.
    Mouse(NSMouseMoved, 150, 80);
    // The first move over the pad is its entry, which sets nothing.
    Mouse(NSMouseMoved, 20 + 10, 40 + 5);
    m_Param.SetValue(0.0);
    m_YParam.SetValue(0.0);
    m_Events.clear();
    // Column 50 of 101 is the middle; row 1 of 11 is 9 / 10 up, and the top row, which is the pad's, the top.
    Mouse(NSMouseMoved, 20 + 50, 40 + 1);
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.9, m_YParam.GetValue());
    Mouse(NSMouseMoved, 20 + 0, 40 + 0);
    EXPECT_DOUBLE_EQ(0.0, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(1.0, m_YParam.GetValue());
    // The last column is 100 and the last row 10, so both ends of the range are reached on pixels
    // inside the pad.
    Mouse(NSMouseMoved, 20 + 100, 40 + 10);
    EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.0, m_YParam.GetValue());
    // Values are written from plain moves without a begin, unlike a drag on the scratch pad.
    EXPECT_EQ(0, m_Param.m_Begins) << "no gesture";

    ASSERT_TRUE(ParseSkin("<XY_PARAM_PAD x_param_id='x' y_param_id='y' width='1' height='11'/>"));
    // The first pad is still in the skin, covering columns 20 to 120, so this one is put beside
    // it.
    Last<CGUIParamMouseCoordinates>()->SetPosition(C2DPoint(150, 0));
    Mouse(NSMouseMoved, 150, 2);
    m_Param.SetValue(0.25);
    // With one column the divisor, width less one, would be 0, so x is not written. Row 10 of 11
    // is the bottom, which gives y 0.
    Mouse(NSMouseMoved, 150, 10);
    EXPECT_EQ(0.25, m_Param.GetValue()) << "one pixel wide: x alone";
    EXPECT_DOUBLE_EQ(0.0, m_YParam.GetValue());

    m_Messages.Clear();
    // A pad without parameters is only a warning; the parse itself succeeds.
    ASSERT_TRUE(ParseSkin("<XY_PARAM_PAD/>"));
    EXPECT_EQ(std::vector<std::string>{"XY_PARAM_PAD, not connected to any parameter (x or y)"},
              Messages(IMessageLog::kWarning));
}

TEST_F(PadElements, AJoystickWithoutYHasItsYDisabledAndTravelsItsWidthLessTheMargins)
{
    ASSERT_TRUE(ParseSkin("<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='x' width='90' height='60' h_margin='10' "
                          "v_margin='5'/>"));
    CGUIImageParamJoystick* joystick = Last<CGUIImageParamJoystick>();
    ASSERT_NE(nullptr, joystick);
    EXPECT_TRUE(joystick->GetXControl().IsEnabled());
    EXPECT_FALSE(joystick->GetYControl().IsEnabled());
    EXPECT_FALSE(joystick->GetZControl().IsEnabled());
    EXPECT_FALSE(joystick->GetMouseControl().IsZEnabled());
    // Each margin counts on both sides: 90 less 20 leaves 70 and 60 less 10 leaves 50. The y
    // travel is worked out even though y is disabled.
    EXPECT_EQ(90 - 2 * 10, joystick->GetMouseControl().GetXPixelRange());
    EXPECT_EQ(60 - 2 * 5, joystick->GetMouseControl().GetYPixelRange());
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());

    ASSERT_TRUE(ParseSkin("<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='x' x_enabled='false' y_param_id='y'/>"));
    joystick = Last<CGUIImageParamJoystick>();
    // A connected parameter does not enable an axis that the skin switches off.
    EXPECT_FALSE(joystick->GetXControl().IsEnabled()) << "the axis's own enabled attribute";
    EXPECT_TRUE(joystick->GetYControl().IsEnabled());
    ASSERT_NE(nullptr, Cell());
    // This joystick has neither size attributes nor an image, so both dimensions are left to the
    // layout.
    EXPECT_TRUE(Cell()->IsAutoWidth());
    EXPECT_TRUE(Cell()->IsAutoHeight());

    ASSERT_TRUE(ParseSkin("<XYZ_IMAGE_PARAM_JOYSTICK/>"));
    EXPECT_EQ(std::vector<std::string>{"XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)"},
              Messages(IMessageLog::kWarning));
}

TEST_F(PadElements, AJoystickTakesItsThumbPerStateAndPublishesPushed)
{
    const std::string thumb = Strip("thumb.png", 10, 10, 1);
    Require("j.pushed");
    ASSERT_TRUE(ParseSkin("<XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='x' y_param_id='y' width='100' "
                          "height='80' thumb_image='" + thumb + "'/>"));
    CGUIImageParamJoystick* joystick = Last<CGUIImageParamJoystick>();
    ASSERT_NE(nullptr, joystick);
    // The thumb takes its size from the image's frame, not from the element's 100 x 80.
    EXPECT_EQ(C2DSize(10, 10), joystick->GetJoystickGraphics().GetThumbSize());
    EXPECT_TRUE(Has("j.pushed"));
}

TEST_F(PadElements, AZoomSelectPadConnectsItsSixAxesAndColoursItsSelection)
{
    ASSERT_TRUE(ParseSkin("<XY_ZOOM_SELECT_PAD x_zoom_param_id='x' y_offset_param_id='y' color='#102030' "
                          "reset_modifier_key='ctrl' width='50' height='40'/>"));
    CGUIXYZoomSelector* selector = Last<CGUIXYZoomSelector>();
    ASSERT_NE(nullptr, selector);
    // The addresses are compared: the control must hold the model's own parameter and not a copy
    // with an equal value.
    EXPECT_EQ(&m_Param, &selector->GetXZoomParamControl().GetParam());
    EXPECT_EQ(&m_YParam, &selector->GetYOffsetParamControl().GetParam());
    // Only the zoom axis was given x, so the plain x axis must stay on a parameter of its own.
    EXPECT_NE(&m_Param, &selector->GetXParamControl().GetParam());
    EXPECT_EQ(Zolva::Core::CRGBColor(0x10, 0x20, 0x30),
              selector->GetSelectorGraphics().GetRectangleGraphics().GetColor());
    EXPECT_EQ(2, selector->GetSelectorMouseControl().GetResetModifierKey());
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty()) << "no warning without x or y";

    ASSERT_TRUE(ParseSkin("<XY_ZOOM_SELECT_PAD/>"));
    // White is the selection colour when the skin gives none.
    EXPECT_EQ(Zolva::Core::CRGBColor(255, 255, 255),
              Last<CGUIXYZoomSelector>()->GetSelectorGraphics().GetRectangleGraphics().GetColor());
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());
}

} // namespace
} // namespace SkinUITest
