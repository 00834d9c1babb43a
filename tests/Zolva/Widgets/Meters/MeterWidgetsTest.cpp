// The two read-only meters hosted in a window: the image linear meter (a fill bar with an optional thumb) and
// the image film-strip meter (one frame of a strip per position), with the inactive state that gives the
// film-strip meter its "_disabled" strip. Looks are read from window snapshots, geometry from the drawers.

#include "Zolva/Widgets/CInactiveWidgetState.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeter.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeter.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace SkinControlsTest;

// Checks both meters from parameter to pixel: a test sets the parameter, the meter's viewer turns
// it into a position, the drawer turns that into a fill length or a frame, and the window snapshot
// shows the colour. Each picture has its own plain colour, so one pixel tells which picture was
// drawn there. The helpers build a meter completely, pictures and size first, then add it to the
// root and connect it to the shared parameter. The fixture keeps the images, while the meters are
// handed to the root widget.
const uint32_t kMeterEmpty = 0xFF000080u;
const uint32_t kMeterFilled = 0xFF00C000u;
const uint32_t kMeterThumb = 0xFFFF0000u;
const uint32_t kMeterGrey = 0xFF808080u;
const uint32_t kMeterWhite = 0xFFFFFFFFu;
// The frames of the strips: the active strip's, then the inactive strip's.
const uint32_t kFrameColours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
const uint32_t kDisabledFrameColours[] = {0xFF400000u, 0xFF004000u, 0xFF000040u, 0xFF404000u, 0xFF004040u};

class CMeterWidgetsTest : public CSkinControlsFixture
{
protected:
    // Takes ownership and returns the same pointer, so a new image can be passed on within one
    // expression and lives as long as the fixture.
    Zolva::Graphics::ISharedImage* Keep(Zolva::Graphics::ISharedImage* image)
    {
        m_Images.emplace_back(image);
        return image;
    }
    // A strip of frames of the size, one colour each, stacked top to bottom or left to right.
    Zolva::Graphics::ISharedImage* NewStrip(C2DSize frame, const uint32_t* colours, int count, bool vertical = true)
    {
        // Only the stacking axis is multiplied: five frames of 20 x 10 make 20 x 50 stacked, or
        // 100 x 10 side by side.
        const int width = vertical ? frame.GetWidth() : frame.GetWidth() * count;
        const int height = vertical ? frame.GetHeight() * count : frame.GetHeight();
        Zolva::Graphics::CDIBBitmap bitmap(C2DSize(width, height), 32);
        uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
        // Integer division finds the frame of a pixel: with frames 10 high, row 25 takes colour 2.
        // At 32 bits a pixel the rows need no padding, so y * width + x addresses the bitmap
        // directly.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[y * width + x] = colours[vertical ? y / frame.GetHeight() : x / frame.GetWidth()];
        return Keep(bitmap.CreateImage());
    }
    // A vertical linear meter of 10 x 60 at (20, 20) over a grey widget that records its input, connected to
    // the parameter; with a thumb of 20 x 5 unless left out.
    CGUIImageParamLinearMeter* AddLinearMeter(bool thumb)
    {
        // The same grey as kMeterGrey, and larger than the meter on every side, so a pixel the
        // meter leaves undrawn reads as grey.
        m_pBehind = Add("behind", C2DRectangle(10, 10, 60, 80), Zolva::Core::CRGBColor(128, 128, 128));
        auto* meter = new CGUIImageParamLinearMeter(m_Placeholder);
        CGUIImageParamLinearMeterGraphics& drawer = meter->GetMeterGraphics();
        CMultiBitmapLinearDrawer& bar = drawer.GetBackgroundDrawer();
        // Slot 1 is the look of an enabled meter. Slot 0, the disabled look, stays empty here, and
        // one test relies on that.
        bar.GetEmptyCatalog().SetNormalImage(1, *Keep(GraphicsTest::NewImage(10, 60, kMeterEmpty)), nullptr);
        bar.GetFilledCatalog().SetNormalImage(1, *Keep(GraphicsTest::NewImage(10, 60, kMeterFilled)), nullptr);
        if (thumb)
            drawer.GetThumbDrawer().GetCatalog().SetNormalImage(1, *Keep(GraphicsTest::NewImage(20, 5, kMeterThumb)),
                                                                nullptr);
        // Both drawers take their sizes from their pictures first, because the optimal size is
        // worked out from the bar and the thumb together.
        bar.FitSize();
        drawer.GetThumbDrawer().FitSize();
        meter->SetSize(drawer.GetOptimalSize());
        meter->SetPosition(C2DPoint(20, 20));
        m_pRoot->AddChild(meter, true);
        meter->GetParamViewer().Connect(m_Param);
        // Drops whatever the set-up logged, so tests count only their own input.
        m_Log.clear();
        return meter;
    }
    // A film-strip meter of 20 x 10 frames at (100, 20), with an active strip of the frames and, unless left
    // out, an inactive one; connected to the parameter.
    CGUIImageParamMeter* AddStripMeter(int frames, bool disabledStrip)
    {
        auto* meter = new CGUIImageParamMeter(m_Placeholder);
        CGUIImageParamMeterGraphics& drawer = meter->GetMeterGraphics();
        // The count has to be known before FitSize, which divides the strip by it: 50 rows in five
        // frames give a height of 10.
        drawer.SetImagesCount(frames);
        drawer.SetImage(InactiveWidget::StateActive, *NewStrip(C2DSize(20, 10), kFrameColours, frames), nullptr);
        if (disabledStrip)
            drawer.SetImage(InactiveWidget::StateInactive, *NewStrip(C2DSize(20, 10), kDisabledFrameColours, frames),
                            nullptr);
        drawer.FitSize();
        meter->SetPosition(C2DPoint(100, 20));
        m_pRoot->AddChild(meter, true);
        meter->GetParamViewer().Connect(m_Param);
        return meter;
    }

    std::vector<std::unique_ptr<Zolva::Graphics::ISharedImage>> m_Images;
    WidgetTest::CRecordedLightWidget* m_pBehind = nullptr;
};

TEST_F(CMeterWidgetsTest, InactiveState_FollowsTheEnabledFlagOnlyAndNotifiesOnChangesOnly)
{
    WidgetTest::CRecordedLightWidget* widget = Add("widget", C2DRectangle(20, 20, 40, 40));
    CInactiveWidgetState state(*widget);
    // Each notification adds one entry to the event log. Events() also empties that log, so every
    // check below covers only the steps since the last one.
    ZolvaTest::CFunctionCommand counter([this] { m_Events.push_back("changed"); });
    state.GetValueChangedEvent().AddListener(counter);
    EXPECT_EQ(InactiveWidget::StateActive, state.GetValue());
    // Focus and hover change the widget's state, never this one.
    widget->SetFocus(true);
    Mouse(NSMouseMoved, 30, 30);
    // Without a real hover the empty log below would prove nothing.
    ASSERT_TRUE(widget->IsMouseOver());
    EXPECT_EQ("", Events());
    widget->SetEnabled(false);
    EXPECT_EQ(InactiveWidget::StateInactive, state.GetValue());
    EXPECT_EQ("changed", Events());
    // Disabling again is no change and must stay silent.
    widget->SetEnabled(false);
    EXPECT_EQ("", Events());
    widget->SetEnabled(true);
    EXPECT_EQ(InactiveWidget::StateActive, state.GetValue());
    EXPECT_EQ("changed", Events());
    // The counter is declared after the state and so destroyed first; it must not stay registered.
    state.GetValueChangedEvent().RemoveListener(&counter);
    // On a widget disabled already, a new state starts inactive.
    widget->SetEnabled(false);
    CInactiveWidgetState disabled(*widget);
    EXPECT_EQ(InactiveWidget::StateInactive, disabled.GetValue());
}

TEST_F(CMeterWidgetsTest, LinearMeter_FillsToTheValueAndShowsTheThumbInTheSnapshot)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    // The thumb is 5 high with its centre on row 2, so it reaches 2 rows past the bar at either
    // end: 60 + 2 + 2 = 64. The width is the larger of 10 and 20.
    CGUIImageParamLinearMeter* meter = AddLinearMeter(true);
    // Background 10 x 60 at (5, 2) in a meter of 20 x 64 (thumb centre row 2 on the background's rows 0 ... 59).
    EXPECT_EQ(C2DSize(20, 64), meter->GetSize());
    Display();
    // The lower half filled, the upper half empty, the thumb at row 30 of the bar across its width.
    EXPECT_EQ(kMeterEmpty, Pixel(30, 25));
    // The bar covers columns 25 to 34 and rows 22 to 81 of the window, so row 78 is near its
    // bottom, where filling starts.
    EXPECT_EQ(kMeterFilled, Pixel(30, 78));
    EXPECT_EQ(kMeterThumb, Pixel(21, 20 + 2 + 30));
    // Column 21 lies left of the bar and row 25 is clear of the thumb, so the widget behind must
    // show through.
    EXPECT_EQ(kMeterGrey, Pixel(21, 25));
    m_Param.SetValue(1.0);
    Display();
    EXPECT_EQ(kMeterFilled, Pixel(30, 25));
    // At the maximum the thumb's centre is on the bar's top row, 22, so the thumb covers rows 20
    // to 24.
    EXPECT_EQ(kMeterThumb, Pixel(21, 21));
}

TEST_F(CMeterWidgetsTest, LinearMeter_WithoutThumbIsAPlainFillBarAndDisabledShowsItsDisabledImages)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.25);
    CGUIImageParamLinearMeter* meter = AddLinearMeter(false);
    EXPECT_EQ(C2DSize(10, 60), meter->GetSize());
    EXPECT_EQ(C2DPoint(0, 0), meter->GetMeterGraphics().GetBackgroundOffset());
    Display();
    // The bar now starts at row 20. A quarter of 60 is 15 filled rows, 65 to 79, which leaves row
    // 60 empty.
    EXPECT_EQ(kMeterFilled, Pixel(25, 79));
    EXPECT_EQ(kMeterEmpty, Pixel(25, 60));
    // Disabled without "_disabled" images: nothing drawn, what lies behind shows.
    meter->SetEnabled(false);
    EXPECT_EQ(0, meter->GetMeterGraphics().GetBackgroundDrawer().GetImageIndex());
    Display();
    EXPECT_EQ(kMeterGrey, Pixel(25, 79));
    // Filling slot 0 of both catalogs with one colour makes the result independent of the fill
    // level.
    meter->GetMeterGraphics().GetBackgroundDrawer().GetFilledCatalog().SetNormalImage(
        0, *Keep(GraphicsTest::NewImage(10, 60, kMeterWhite)), nullptr);
    meter->GetMeterGraphics().GetBackgroundDrawer().GetEmptyCatalog().SetNormalImage(
        0, *Keep(GraphicsTest::NewImage(10, 60, kMeterWhite)), nullptr);
    meter->Invalidate();
    Display();
    EXPECT_EQ(kMeterWhite, Pixel(25, 79));
}

TEST_F(CMeterWidgetsTest, LinearMeter_AClickReachesWhatLiesBehindUnlessMadeMouseSensitive)
{
    CGUIImageParamLinearMeter* meter = AddLinearMeter(true);
    EXPECT_FALSE(meter->IsMouseSensitive());
    // Counts presses alone, so other entries a click may leave in the log do not matter.
    const auto pressesBehind = [this] {
        return std::count(m_Log.begin(), m_Log.end(), std::string("behind LeftButtonDown"));
    };
    // The point lies inside both the meter and the widget behind it, so the mouse flag alone
    // decides who gets the press.
    Click(25, 50);
    EXPECT_EQ(1, pressesBehind());
    EXPECT_EQ("", Events());
    m_Log.clear();
    meter->SetMouseSensitive(true);
    Click(25, 50);
    EXPECT_EQ(0, pressesBehind());
}

TEST_F(CMeterWidgetsTest, LinearMeter_OrientationIsHorizontalOnlyForTheExactWord)
{
    const struct
    {
        const char* m_Value;
        bool m_Horizontal;
    } cases[] = {{"horizontal", true}, {"Horizontal", false}, {"vertical", false}, {"", false}, {nullptr, false}};
    // A null pointer must not be streamed as text, so the message names it instead.
    for (const auto& c : cases)
        EXPECT_EQ(c.m_Horizontal, SkinWidget::IsHorizontalOrientation(c.m_Value)) << (c.m_Value ? c.m_Value : "null");
}

TEST_F(CMeterWidgetsTest, LinearMeter_AReversedViewerFillsFromTheTop)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.25);
    CGUIImageParamLinearMeter* meter = AddLinearMeter(false);
    meter->GetParamViewer().SetReverse(true);
    Display();
    // The 15 filled rows now run from 20 to 34. Row 35, right at the boundary, is left unchecked.
    EXPECT_EQ(kMeterFilled, Pixel(25, 21));
    EXPECT_EQ(kMeterFilled, Pixel(25, 34));
    EXPECT_EQ(kMeterEmpty, Pixel(25, 36));
    EXPECT_EQ(kMeterEmpty, Pixel(25, 79));
}

TEST_F(CMeterWidgetsTest, StripMeter_ShowsTheFrameOfThePosition)
{
    // The frame is value * (frames - 1) rounded to the nearest: 0.34 * 4 = 1.36 gives 1, 0.4 * 4 =
    // 1.6 gives 2, and with two frames the switch comes at 0.5. A single frame leaves only index
    // 0.
    const struct
    {
        int m_Frames;
        double m_Value;
        int m_Frame;
    } cases[] = {{2, 0.0, 0}, {2, 0.49, 0}, {2, 0.5, 1}, {2, 1.0, 1}, {5, 0.34, 1}, {5, 0.4, 2}, {1, 0.9, 0},
                 {5, 1.0, 4}};
    for (const auto& c : cases)
    {
        ConfigureParam(ParamTypeReal, 0.0, 1.0, c.m_Value);
        CGUIImageParamMeter* meter = AddStripMeter(c.m_Frames, true);
        // The helper never sizes the meter itself; fitting the drawer does it.
        EXPECT_EQ(C2DSize(20, 10), meter->GetSize());
        EXPECT_EQ(c.m_Frame, meter->GetMeterGraphics().GetStripDrawer().GetFrameIndex())
            << c.m_Frames << " frames at " << c.m_Value;
        Display();
        EXPECT_EQ(kFrameColours[c.m_Frame], Pixel(110, 25)) << c.m_Frames << " frames at " << c.m_Value;
        // Every case uses the same place in the window, so the old meter has to go before the next
        // is added. Once removed from the root it is deleted here.
        m_pRoot->RemoveChild(meter);
        delete meter;
    }
}

TEST_F(CMeterWidgetsTest, StripMeter_ElevenFramesAt34PercentShowFrameThreeAndFitOneFrame)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.34);
    auto* meter = new CGUIImageParamMeter(m_Placeholder);
    CGUIImageParamMeterGraphics& drawer = meter->GetMeterGraphics();
    m_pRoot->AddChild(meter, true);
    drawer.SetImagesCount(11);
    // One colour is enough, since this test reads geometry and indexes only: 330 / 11 = 30 rows a
    // frame.
    drawer.SetImage(InactiveWidget::StateActive, *Keep(GraphicsTest::NewImage(30, 330, kMeterThumb)), nullptr);
    drawer.FitSize();
    EXPECT_EQ(C2DSize(30, 30), meter->GetSize());
    meter->GetParamViewer().Connect(m_Param);
    EXPECT_EQ(11, meter->GetParamViewer().GetPositionsCount());
    // 0.34 * 10 = 3.4 rounds to step 3, and 3 / 10 is the position.
    EXPECT_DOUBLE_EQ(0.3, meter->GetParamViewer().GetPosition());
    EXPECT_EQ(3, drawer.GetStripDrawer().GetFrameIndex());
    // Side by side: one frame is a column of the strip.
    drawer.SetVerticalStrip(false);
    drawer.SetImage(InactiveWidget::StateActive, *Keep(GraphicsTest::NewImage(330, 30, kMeterThumb)), nullptr);
    drawer.FitSize();
    EXPECT_EQ(C2DSize(30, 30), meter->GetSize());
    // Counts below 1 are taken as 1; sizes below 0 as 0.
    drawer.SetImagesCount(0);
    EXPECT_EQ(1, drawer.GetImagesCount());
    EXPECT_EQ(1, drawer.GetStripDrawer().GetFrameCount());
    drawer.SetImagesCount(-3);
    EXPECT_EQ(1, drawer.GetImagesCount());
    EXPECT_EQ(0, drawer.GetStripDrawer().GetFrameIndex());
    drawer.FitSize();
    // With a single frame the whole side-by-side strip is the frame.
    EXPECT_EQ(C2DSize(330, 30), meter->GetSize());
    drawer.SetSize(C2DSize(-1, 12));
    EXPECT_EQ(C2DSize(0, 12), drawer.GetSize());
    EXPECT_EQ(C2DSize(0, 12), drawer.GetStripDrawer().GetSize());
}

TEST_F(CMeterWidgetsTest, StripMeter_ANewFrameCountWaitsForTheNextPositionChange)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 1.0);
    CGUIImageParamMeter* meter = AddStripMeter(2, true);
    CGUIImageParamMeterGraphics& drawer = meter->GetMeterGraphics();
    EXPECT_EQ(1, drawer.GetStripDrawer().GetFrameIndex());
    // The position stays 1 with five positions: the frame stays where it was.
    drawer.SetImagesCount(5);
    EXPECT_EQ(1, drawer.GetStripDrawer().GetFrameIndex());
    // Going through 0 forces a position change; setting 1 again directly would leave the position
    // equal and the frame at 1.
    m_Param.SetValue(0.0);
    m_Param.SetValue(1.0);
    EXPECT_EQ(4, drawer.GetStripDrawer().GetFrameIndex());
    // A position that moves with the new count shows the frame of the new count at once.
    m_Param.SetValue(0.34);
    EXPECT_EQ(1, drawer.GetStripDrawer().GetFrameIndex());
    // On five positions 0.34 sits at 0.25, on eleven at 0.3. The position moves, so the frame is
    // refreshed without a new value.
    drawer.SetImagesCount(11);
    EXPECT_EQ(3, drawer.GetStripDrawer().GetFrameIndex());
}

TEST_F(CMeterWidgetsTest, StripMeter_DisabledShowsTheDisabledStripAtTheSameFrameOrNothing)
{
    for (bool disabledStrip : {true, false})
    {
        ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.75);
        CGUIImageParamMeter* meter = AddStripMeter(5, disabledStrip);
        CGUIImageParamMeterGraphics& drawer = meter->GetMeterGraphics();
        EXPECT_EQ(3, drawer.GetStripDrawer().GetFrameIndex());
        meter->SetEnabled(false);
        EXPECT_EQ(InactiveWidget::StateInactive, meter->GetInactiveState().GetValue());
        // Disabling swaps the strip, not the frame: 0.75 * 4 = 3 holds in both looks.
        EXPECT_EQ(3, drawer.GetStripDrawer().GetFrameIndex());
        EXPECT_EQ(0, drawer.GetStripDrawer().GetImageIndex());
        Display();
        // No widget was put behind this meter, so an undrawn frame leaves the white of the window.
        EXPECT_EQ(disabledStrip ? kDisabledFrameColours[3] : kMeterWhite, Pixel(110, 25)) << disabledStrip;
        // Recording the drawer directly tells a missing strip apart from one that merely looks
        // white.
        EXPECT_EQ(disabledStrip, !GraphicsTest::Record(drawer).empty());
        meter->SetEnabled(true);
        Display();
        EXPECT_EQ(kFrameColours[3], Pixel(110, 25));
        m_pRoot->RemoveChild(meter);
        delete meter;
    }
}

TEST_F(CMeterWidgetsTest, StripMeter_TakesNoMouseAndSlotsOutsideTheCatalogAreIgnored)
{
    CGUIImageParamMeter* meter = AddStripMeter(2, false);
    EXPECT_FALSE(meter->IsMouseSensitive());
    CGUIImageParamMeterGraphics& drawer = meter->GetMeterGraphics();
    EXPECT_EQ(4, drawer.GetStripDrawer().GetCatalog().GetCount());
    // The valid slots are 0 to 3, so -1 and 4 are the nearest indexes outside on either side.
    drawer.SetImage(-1, *Keep(GraphicsTest::NewImage(4, 4, kMeterWhite)), nullptr);
    drawer.SetAlphaImage(4, *Keep(GraphicsTest::NewImage(4, 4, kMeterWhite)), nullptr, 255);
    EXPECT_EQ(4, drawer.GetStripDrawer().GetCatalog().GetCount());
    // A half-transparent picture in slot 0 counts only once that look is shown, hence the
    // disabling before the check.
    drawer.SetAlphaImage(0, *Keep(GraphicsTest::NewImage(20, 20, 0x80800000u)), nullptr, 255);
    meter->SetEnabled(false);
    EXPECT_TRUE(drawer.IsTransparent());
}

} // namespace
