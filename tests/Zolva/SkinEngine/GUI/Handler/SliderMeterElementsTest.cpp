// IMAGE_PARAM_SLIDER, IMAGE_PARAM_METER and IMAGE_PARAM_LINEAR_METER built from skins: their sizes from the
// images and the attributes that replace them, their attributes, mouse sensitivity and published properties.

#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeter.h"
#include "Zolva/Widgets/Sliders/CSkinLinearParamSlider.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementsTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::IMessageLog;
using namespace Zolva::DataModel::GUIWidgets;

// Each test parses a skin with one control, fetches the widget with Last and reads the settings
// back from its drawer, its controls and its layout cell. Parsing again makes a new widget, so the
// pointer is fetched anew after each parse.
class SliderMeterElements : public ControlElementsFixture
{
protected:
    // A horizontal track of 100 x 10 (empty and filled) and a thumb of 10 x 20, with their state variants beside
    // them.
    std::string TrackAttributes()
    {
        const std::string track = Strip("track.png", 100, 10, 1, false, true);
        // The returned path is dropped, since the attributes name only the plain track and the
        // thumb; this image just has to lie beside them.
        Strip("track_selected.png", 100, 10, 1, false, true);
        const std::string thumb = Strip("thumb.png", 10, 20, 1, false, true);
        // There is no blank at either end, so a caller that joins more attributes has to supply
        // one.
        return "image='" + track + "' thumb_image='" + thumb + "'";
    }
};

// Parses the same slider without and then with a width. The first gives the computed size that the
// second is measured against.
TEST_F(SliderMeterElements, ASliderOfOnlyAWidthKeepsItsComputedHeight)
{
    const std::string images = TrackAttributes();
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_SLIDER param_id='x' orientation='horizontal' " + images + "/>"));
    CSkinLinearParamSlider* slider = Last<CSkinLinearParamSlider>();
    ASSERT_NE(nullptr, slider);
    // Kept as a copy, because it is still needed after the next parse has made another slider.
    const C2DSize computed = slider->GetSize();
    EXPECT_EQ(computed, slider->GetSliderGraphics().GetOptimalSize());
    EXPECT_GE(computed.GetWidth(), 100) << "the track and the thumb at both ends";
    EXPECT_EQ(20, computed.GetHeight()) << "the thumb's height over the track's centre line";

    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_SLIDER param_id='x' orientation='horizontal' width='200' " + images + "/>"));
    slider = Last<CSkinLinearParamSlider>();
    // The given width replaces the computed one, while the height stays at the computed 20.
    EXPECT_EQ(C2DSize(200, computed.GetHeight()), slider->GetSize());
    ASSERT_NE(nullptr, Cell());
    EXPECT_EQ(C2DSize(200, computed.GetHeight()), Cell()->GetFixedSize());
    // Both directions are fixed in the cell, although the skin gave only the width.
    EXPECT_FALSE(Cell()->IsAutoWidth());
    EXPECT_FALSE(Cell()->IsAutoHeight());
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());
}

// Paired values differ, such as margins 3 and 4 or centres (5, 6) and (2, 9), so two attributes
// that were swapped would show.
TEST_F(SliderMeterElements, SliderAttributesReachTheDrawerAndTheControls)
{
    // The ids are required before the parse, as a pre-pass would do, so that the slider publishes
    // these two objects.
    Require("s.pushed");
    Require("s.value");
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_SLIDER id='s' param_id='x' " + TrackAttributes() +
                          " orientation='horizontal' margin_before='3' margin_after='4' h_center='5' v_center='6' "
                          "thumb_h_center='2' thumb_v_center='9' pixel_range='40' reset_modifier_key='ctrl' "
                          "positions_count='5'/>"));
    CSkinLinearParamSlider* slider = Last<CSkinLinearParamSlider>();
    ASSERT_NE(nullptr, slider);
    CSkinParamLinearSliderGraphics& drawer = slider->GetSliderGraphics();
    // The orientation has to reach both the drawer and the mouse control. If they disagreed, the
    // mouse would work along another axis than the drawn track.
    EXPECT_TRUE(drawer.GetBackgroundDrawer().IsHorizontal());
    EXPECT_TRUE(slider->GetMouseControl().IsHorizontal());
    EXPECT_EQ(3, drawer.GetBackgroundDrawer().GetMarginBefore());
    EXPECT_EQ(4, drawer.GetBackgroundDrawer().GetMarginAfter());
    EXPECT_EQ(C2DPoint(5, 6), drawer.GetBackgroundCenterSetting());
    EXPECT_EQ(C2DPoint(2, 9), drawer.GetThumbCenterSetting());
    // The single pixel_range attribute sets both the mouse and the keyboard control.
    EXPECT_EQ(40.0, slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(40.0, slider->GetKeyboardControl().GetPixelRange());
    // The name ctrl is stored as 2. Leaving the attribute out gives 0, as the second slider shows.
    EXPECT_EQ(2, slider->GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(5, slider->GetParamControl().GetPositionsCount());
    EXPECT_TRUE(Has("s.pushed"));
    EXPECT_TRUE(Has("s.value"));

    // Without attributes: vertical, continuous, Option, the centres in the middle.
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_SLIDER param_id='x'/>"));
    slider = Last<CSkinLinearParamSlider>();
    EXPECT_FALSE(slider->GetSliderGraphics().GetBackgroundDrawer().IsHorizontal());
    EXPECT_FALSE(slider->GetMouseControl().IsHorizontal());
    // -1 marks a setting that was not given: here it means continuous, and as a centre coordinate
    // it means the middle.
    EXPECT_EQ(-1, slider->GetParamControl().GetPositionsCount());
    EXPECT_EQ(0, slider->GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(C2DPoint(-1, -1), slider->GetSliderGraphics().GetThumbCenterSetting());
}

// The comparison is exact: True with a capital leaves a meter insensitive, just like false or no
// attribute.
TEST_F(SliderMeterElements, MetersAreMouseSensitiveOnlyWhenTheSkinSaysTrue)
{
    const std::string strip = Strip("meter.png", 16, 16, 3);
    const std::string images = TrackAttributes();
    struct SCase
    {
        // Skin text that is appended straight after the image attributes, hence the leading blank.
        // The empty string leaves the attribute out.
        const char* m_Sensitivity;
        bool m_Sensitive;
    };
    const SCase cases[] = {{"", false}, {" mouse_sensitive='false'", false}, {" mouse_sensitive='True'", false},
                           {" mouse_sensitive='true'", true}};
    // Each case builds both kinds of meter, since each has to apply the same rule.
    for (const SCase& test : cases)
    {
        ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_METER param_id='x' images_count='3' image='" + strip + "'" +
                              test.m_Sensitivity + "/>"));
        EXPECT_EQ(test.m_Sensitive, Last<CGUIImageParamMeter>()->IsMouseSensitive()) << test.m_Sensitivity;
        ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_LINEAR_METER param_id='x' " + images + test.m_Sensitivity + "/>"));
        EXPECT_EQ(test.m_Sensitive, Last<CGUIImageParamLinearMeter>()->IsMouseSensitive()) << test.m_Sensitivity;
    }
    // A slider, as the other controls, is sensitive unless told "false".
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_SLIDER param_id='x' " + images + "/>"));
    EXPECT_TRUE(Last<CSkinLinearParamSlider>()->IsMouseSensitive());
}

// The strip has five frames side by side, and the parameter x starts at 0.5.
TEST_F(SliderMeterElements, AFilmStripMeterShowsTheFrameOfItsParameterAndPublishesItsValue)
{
    Require("m.value");
    const std::string strip = Strip("meter.png", 16, 12, 5, true);
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_METER id='m' param_id='x' images_count='5' image_orientation='horizontal' "
                          "image='" + strip + "'/>"));
    CGUIImageParamMeter* meter = Last<CGUIImageParamMeter>();
    ASSERT_NE(nullptr, meter);
    EXPECT_EQ(C2DSize(16, 12), meter->GetSize()) << "one frame of the horizontal strip";
    EXPECT_EQ(5, meter->GetParamViewer().GetPositionsCount());
    // Five frames are four steps apart from end to end, so 0.5 x 4 gives frame 2, and 1.0 x 4
    // below gives the last frame, 4.
    EXPECT_EQ(2, meter->GetMeterGraphics().GetStripDrawer().GetFrameIndex()) << "x at 0.5 on five frames";
    m_Param.SetValue(1.0);
    // The frame follows the parameter at once, with no Display in between.
    EXPECT_EQ(4, meter->GetMeterGraphics().GetStripDrawer().GetFrameIndex());
    // The published object is found through the read-only interface but not, two lines on, through
    // the writable one. Users of the model can read the meter's value but not set it there.
    ASSERT_NE(nullptr, Find<Zolva::DataModel::Objects::IConstCaptureParam>("m.value"));
    EXPECT_EQ(1.0, Find<Zolva::DataModel::Objects::IConstCaptureParam>("m.value")->GetValue());
    EXPECT_EQ(nullptr, Find<Zolva::DataModel::Objects::ICaptureParam>("m.value")) << "a meter never writes";
}

// Zero and a negative count are both taken as 1, in the drawer and in the viewer's number of
// positions alike.
TEST_F(SliderMeterElements, AMeterImagesCountBelowOneIsOneFrameAndLogsNothing)
{
    const std::string strip = Strip("single.png", 16, 16, 1);
    for (const char* count : {"0", "-3"})
    {
        ASSERT_TRUE(ParseSkin(std::string("<IMAGE_PARAM_METER param_id='x' images_count='") + count + "' image='" +
                              strip + "'/>"));
        CGUIImageParamMeter* meter = Last<CGUIImageParamMeter>();
        EXPECT_EQ(1, meter->GetMeterGraphics().GetImagesCount()) << count;
        EXPECT_EQ(1, meter->GetParamViewer().GetPositionsCount()) << count;
        EXPECT_EQ(C2DSize(16, 16), meter->GetSize()) << count;
        // With one frame there are no steps to take, so 0.7 x 0 stays at frame 0. Display makes
        // the drawing run with this count too.
        m_Param.SetValue(0.7);
        Display();
        EXPECT_EQ(0, meter->GetMeterGraphics().GetStripDrawer().GetFrameIndex()) << count;
    }
    EXPECT_TRUE(Messages(IMessageLog::kWarning).empty());
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}

// Margins 2 and 7 differ so that a swap would show, and only the height is given so that the width
// has to come from the images.
TEST_F(SliderMeterElements, ALinearMeterTakesItsOrientationMarginsAndSize)
{
    const std::string images = TrackAttributes();
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_LINEAR_METER param_id='x' orientation='horizontal' margin_before='2' "
                          "margin_after='7' height='30' " + images + "/>"));
    CGUIImageParamLinearMeter* meter = Last<CGUIImageParamLinearMeter>();
    ASSERT_NE(nullptr, meter);
    CGUIImageParamLinearMeterGraphics& drawer = meter->GetMeterGraphics();
    EXPECT_TRUE(drawer.GetBackgroundDrawer().IsHorizontal());
    EXPECT_EQ(2, drawer.GetBackgroundDrawer().GetMarginBefore());
    EXPECT_EQ(7, drawer.GetBackgroundDrawer().GetMarginAfter());
    // The width stays the drawer's optimal one; only the height is replaced, by 30.
    EXPECT_EQ(C2DSize(drawer.GetOptimalSize().GetWidth(), 30), meter->GetSize());
    ASSERT_NE(nullptr, Cell());
    // The layout cell is fixed at the same mixed size, so layout keeps the computed width as well
    // as the given height.
    EXPECT_EQ(meter->GetSize(), Cell()->GetFixedSize());
    EXPECT_EQ(C2DPoint(-1, -1), drawer.GetThumbCenterSetting()) << "the linear meter reads no centres";
}

} // namespace
} // namespace SkinUITest
