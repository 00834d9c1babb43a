// IMAGE_PARAM_KNOB built from skins: the drag distance of the whole range, the drag direction apart from the strip
// direction, the frames count at its limits and the properties a skin asks for.

#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementsTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using namespace Zolva::DataModel::GUIWidgets;

// The tests parse IMAGE_PARAM_KNOB elements from skin text and then check the knob's controls,
// graphics and published properties. Most go through Knob(), which writes a strip image, parses
// the element, places the knob and clears the event log. Mouse helpers of the fixture then press,
// drag, click or turn the wheel at window points, and the result is read back from the shared
// parameter m_Param or from m_Events. The order matters: the pointer has to be over the knob
// before a press, and the log has to be empty before the gesture under test.
class KnobElement : public ControlElementsFixture
{
protected:
    // A knob of a four-frame strip of 20 x 20 frames, placed at (20, 70) as a layout would, the pointer over it,
    // x at 0.
    CGUIImageParamKnob* Knob(const std::string& attributes)
    {
        // The frames lie one above the other, so the whole image is 20 wide and 4 x 20 = 80 high.
        const std::string strip = Strip("knob.png", 20, 20, 4, false, true);
        EXPECT_TRUE(ParseSkin("<IMAGE_PARAM_KNOB param_id='x' images_count='4' image='" + strip + "' " + attributes +
                              "/>"));
        CGUIImageParamKnob* knob = Last<CGUIImageParamKnob>();
        knob->SetPosition(Zolva::Core::C2DPoint(20, 70));
        // The drag steps are continuous: the strip's four positions only choose the frame shown.
        knob->GetParamControl().SetPositionsCount(-1);
        // Drags are relative to the current value, so each knob starts from 0. The log is cleared
        // last, which keeps this write out of the events a test expects.
        m_Param.SetValue(0.0);
        // (30, 80) is the centre of the 20 x 20 knob placed at (20, 70).
        Mouse(NSMouseMoved, 30, 80);
        m_Events.clear();
        return knob;
    }
};

TEST_F(KnobElement, TheWholeRangeTakesTheDragOfThePixelRange)
{
    struct SCase
    {
        const char* m_Attributes;
        int m_WholeRange;
    };
    // A pixel_range of -1 gives the same 60 pixels as leaving the attribute out, so it does not
    // act as a distance.
    const SCase cases[] = {{"", 60}, {"pixel_range='-1'", 60}, {"pixel_range='40'", 40}};
    for (const SCase& test : cases)
    {
        CGUIImageParamKnob* knob = Knob(test.m_Attributes);
        ASSERT_NE(nullptr, knob);
        EXPECT_EQ(double(test.m_WholeRange), knob->GetMouseControl().GetPixelRange()) << test.m_Attributes;
        EXPECT_EQ(double(test.m_WholeRange), knob->GetKeyboardControl().GetPixelRange()) << test.m_Attributes;
        // Half the range upward gives half the value, beyond the range the end.
        Press(30, 80);
        // A smaller y raises the value. With a range of 60 the pointer goes from 80 to 50, and 30
        // / 60 = 0.5; with 40 it goes from 80 to 60, and 20 / 40 = 0.5.
        Drag(30, 80 - test.m_WholeRange / 2);
        EXPECT_NEAR(0.5, m_Param.GetValue(), 1e-9) << test.m_Attributes;
        Drag(30, 80 - test.m_WholeRange);
        EXPECT_NEAR(1.0, m_Param.GetValue(), 1e-9) << test.m_Attributes;
        Release(30, 80 - test.m_WholeRange);
        EXPECT_TRUE(m_Param.IsBalanced());
    }
}

TEST_F(KnobElement, AHorizontalKnobFollowsHorizontalMovementWithVerticalStrips)
{
    CGUIImageParamKnob* knob = Knob("orientation='horizontal'");
    ASSERT_NE(nullptr, knob);
    EXPECT_TRUE(knob->GetMouseControl().IsHorizontal());
    EXPECT_TRUE(knob->GetKnobGraphics().IsVerticalStrip());
    EXPECT_EQ(C2DSize(20, 20), knob->GetSize()) << "one frame of the vertical strip";
    Press(30, 80);
    Drag(30, 50);
    EXPECT_EQ(0.0, m_Param.GetValue()) << "vertical movement does nothing";
    // Only x counts now: from 30 to 60 is 30 of the default 60 pixels, hence 0.5.
    Drag(60, 50);
    EXPECT_NEAR(0.5, m_Param.GetValue(), 1e-9);
    Release(60, 50);
    EXPECT_EQ(2, knob->GetKnobGraphics().GetStripDrawer().GetFrameIndex()) << "frame int(3 x 0.5 + 0.5)";

    // Turning the image orientation alone leaves the drag vertical. The 20 x 80 image is then cut
    // across its width, so a frame is 20 / 4 = 5 wide and 80 high.
    CGUIImageParamKnob* vertical = Knob("image_orientation='horizontal'");
    EXPECT_FALSE(vertical->GetMouseControl().IsHorizontal());
    EXPECT_FALSE(vertical->GetKnobGraphics().IsVerticalStrip());
    EXPECT_EQ(C2DSize(5, 80), vertical->GetSize()) << "a vertical strip read as four frames side by side";
}

TEST_F(KnobElement, AResetModifierOfCtrlResetsOnAControlClick)
{
    CGUIImageParamKnob* knob = Knob("reset_modifier_key='ctrl'");
    ASSERT_NE(nullptr, knob);
    EXPECT_EQ(2, knob->GetMouseControl().GetResetModifierKey());
    // The value must differ from 0 for the reset to show, and the log is emptied so that this
    // write is not counted. The click then has to produce one complete gesture: begin, set, end.
    m_Param.SetValue(0.75);
    m_Events.clear();
    Click(30, 80, NSControlKeyMask);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_EQ(0, Knob("")->GetMouseControl().GetResetModifierKey());
}

TEST_F(KnobElement, ASkinAskingOnlyForTheValueGetsNoPushedProperty)
{
    Require("k.value");
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_KNOB id='k' param_id='x'/>"));
    EXPECT_TRUE(Has("k.value"));
    EXPECT_FALSE(Has("k.pushed"));

    Require("k2.pushed");
    const std::string strip = Strip("k2.png", 20, 20, 2, false, true);
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_KNOB id='k2' param_id='x' image='" + strip + "'/>"));
    Zolva::DataModel::Objects::IConstCaptureParam* pushed =
        Find<Zolva::DataModel::Objects::IConstCaptureParam>("k2.pushed");
    ASSERT_NE(nullptr, pushed);
    // This knob was not moved to (20, 70) as Knob() does, so the pointer goes to (10, 10) instead.
    Mouse(NSMouseMoved, 10, 10);
    Press(10, 10);
    EXPECT_EQ(1.0, pushed->GetValue());
    Release(10, 10);
    EXPECT_EQ(0.0, pushed->GetValue());
}

TEST_F(KnobElement, AnImagesCountBelowOneDrawsOneFrameAndLogsNothing)
{
    const std::string strip = Strip("single.png", 20, 20, 1);
    for (const char* count : {"0", "-3"})
    {
        // Messages are cleared in each pass, so a warning is reported against the count that
        // caused it.
        m_Messages.Clear();
        ASSERT_TRUE(ParseSkin(std::string("<IMAGE_PARAM_KNOB param_id='x' images_count='") + count + "' image='" +
                              strip + "'/>"));
        CGUIImageParamKnob* knob = Last<CGUIImageParamKnob>();
        ASSERT_NE(nullptr, knob);
        EXPECT_EQ(1, knob->GetKnobGraphics().GetImagesCount()) << count;
        EXPECT_EQ(1, knob->GetParamControl().GetPositionsCount()) << count;
        EXPECT_EQ(C2DSize(20, 20), knob->GetSize()) << count;
        // With several frames 0.8 would select a later one. With one frame the index is int(0 x
        // 0.8 + 0.5) = 0.
        m_Param.SetValue(0.8);
        Display();
        EXPECT_EQ(0, knob->GetKnobGraphics().GetStripDrawer().GetFrameIndex()) << count;
        // One position: the wheel's step d / (n - 1) does not apply, nothing is divided by zero.
        Mouse(NSMouseMoved, 10, 10);
        Wheel(10, 10, 1);
        EXPECT_EQ(0.8, m_Param.GetValue()) << count;
        EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kWarning).empty()) << count;
        EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kError).empty()) << count;
    }
}

} // namespace
} // namespace SkinUITest
