// The colour scale: one sample per pixel (or per visible step) from the low to the high colour, stretched over the
// band, high colour on top when vertical; too few samples draw nothing, too many are held back and reported.

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/Widgets/CColorScaleGraphics.h"
#include "Zolva/Widgets/CGUIColorScaleViewer.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/Widgets/ColorMaps/ColorMapTestSupport.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CParamViewerConfig;
using Zolva::DataModel::GUIWidgets::CColorScaleGraphics;
using Zolva::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Zolva::DataModel::Objects::CParamInfo;

// Reads one 32-bit sample straight from the bitmap's memory. Index 0 is the left end of a
// horizontal scale and the top of a vertical one. The index isn't checked, so it must stay below
// the number of samples painted.
uint32_t ScaleSample(const CColorScaleGraphics& scale, int index)
{
    const Zolva::Graphics::CDIBBitmap& bitmap = scale.GetBitmap();
    // A bitmap one row high holds its samples side by side, so the next one is one pixel on. A
    // taller bitmap holds them one under the other, so the next one is a whole row on. Rows of
    // 32-bit pixels need no padding, so the width in pixels is the full row step.
    const size_t step = bitmap.GetSize().GetHeight() > 1 ? static_cast<size_t>(bitmap.GetSize().GetWidth()) : 1u;
    return static_cast<const uint32_t*>(bitmap.GetBits())[static_cast<size_t>(index) * step];
}

// The band's only drawing: the stretched samples.
GraphicsTest::SDrawn DrawOnce(CColorScaleGraphics& scale)
{
    const std::vector<GraphicsTest::SDrawn> drawn = GraphicsTest::Record(scale);
    EXPECT_EQ(1u, drawn.size());
    // EXPECT_EQ lets the test go on after a failure, so an empty recording must not reach front(),
    // which is undefined on an empty vector.
    return drawn.empty() ? GraphicsTest::SDrawn() : drawn.front();
}

TEST(CColorScaleGraphics, Horizontal_ComputesOneSamplePerPixelFromLowToHighColour)
{
    // A real parameter has no steps, so the 100 pixel width alone sets the sample count. The range
    // -10..30 has no part in the colours, which follow the position 0..1 along the axis.
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeReal, -10.0, 30.0, 0.0);
    CParamViewerConfig config(info);
    CColorScaleGraphics scale(config);
    scale.SetLowColor(CRGBColor(200, 0, 0));
    scale.SetHighColor(CRGBColor(0, 0, 200));
    scale.SetSize(C2DSize(100, 8));
    ASSERT_EQ(100, scale.GetSamplesCount());

    const GraphicsTest::SDrawn drawn = DrawOnce(scale);
    EXPECT_EQ(GraphicsTest::SDrawn::BitmapStretched, drawn.m_Kind);
    EXPECT_EQ(&scale.GetBitmap(), drawn.m_pBitmap);
    EXPECT_EQ(C2DPoint(0, 0), drawn.m_Source);
    // One row of samples is enough for a horizontal band: the stretch to 100 x 8 repeats it over
    // the height.
    EXPECT_EQ(C2DSize(100, 1), drawn.m_SourceSize);
    EXPECT_EQ(C2DPoint(0, 0), drawn.m_Destination);
    EXPECT_EQ(C2DSize(100, 8), drawn.m_Size);
    EXPECT_EQ(C2DSize(100, 1), scale.GetBitmap().GetSize());
    const CRGBColor low(200, 0, 0);
    const CRGBColor high(0, 0, 200);
    EXPECT_EQ(ColorMapTest::GradientPixel(0.0, low, high), ScaleSample(scale, 0));
    EXPECT_EQ(ColorMapTest::GradientPixel(1.0, low, high), ScaleSample(scale, 99));
    // Sample i lies at position i / 99, not i / 100, which is why samples 0 and 99 give the two
    // colours exactly. Sample 50 lies at about 0.505, roughly red 99 and blue 101, so one unit per
    // channel is allowed for rounding.
    EXPECT_TRUE(ColorMapTest::IsNearPixel(ColorMapTest::GradientPixel(50.0 / 99.0, low, high), ScaleSample(scale, 50), 1));
}

TEST(CColorScaleGraphics, SteppedAxis_StretchesOneSamplePerVisibleStepOverTheWidth)
{
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeInteger, 0.0, 3.0, 0.0);
    CParamViewerConfig config(info);
    // The integer range 0..3 includes both ends, hence four positions. The sample count follows
    // them and not the width of 100.
    ASSERT_EQ(4.0, config.GetVisiblePositionsCount());
    CColorScaleGraphics scale(config);
    scale.SetSize(C2DSize(100, 10));
    const GraphicsTest::SDrawn drawn = DrawOnce(scale);
    EXPECT_EQ(C2DSize(4, 1), drawn.m_SourceSize);
    EXPECT_EQ(C2DSize(100, 10), drawn.m_Size);
    // The bitmap keeps the band's length, the samples are the first four: black, two greys, white.
    EXPECT_EQ(C2DSize(100, 1), scale.GetBitmap().GetSize());
    // Four samples lie at i / 3, so the greys are 85 and 170. The last sample must reach position
    // 1, or the scale would end short of the high colour.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ColorMapTest::IsNearPixel(ColorMapTest::GradientPixel(i / 3.0), ScaleSample(scale, i), 1)) << i;
}

TEST(CColorScaleGraphics, Vertical_PutsTheHighColourOnTopAndDefaultsGiveAGreyRamp)
{
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
    CParamViewerConfig config(info);
    CColorScaleGraphics scale(config);
    scale.SetOrientation(CColorScaleGraphics::Vertical);
    scale.SetSize(C2DSize(6, 50));
    const GraphicsTest::SDrawn drawn = DrawOnce(scale);
    EXPECT_EQ(C2DSize(1, 50), drawn.m_SourceSize);
    EXPECT_EQ(C2DSize(6, 50), drawn.m_Size);
    // The samples run from the top down, so sample 0 is position 1 and sample 49 is position 0,
    // the reverse of the horizontal order.
    EXPECT_EQ(0xFFFFFFFFu, ScaleSample(scale, 0));
    EXPECT_EQ(0xFF000000u, ScaleSample(scale, 49));

    // Painted for real: white on top, black at the bottom, grey (equal channels) in between.
    ColorMapTest::CTarget target(6, 50);
    scale.Draw(target.Surface(), nullptr);
    EXPECT_TRUE(ColorMapTest::IsNearPixel(0xFFFFFFFFu, target.At(3, 0), 8));
    EXPECT_TRUE(ColorMapTest::IsNearPixel(0xFF000000u, target.At(3, 49), 8));
    // Row 25 of 50 lies at position 1 - 25/49, about 0.49, which gives a grey near 125. That is
    // within 16 of the 0x80 compared below.
    const uint32_t middle = target.At(3, 25);
    EXPECT_EQ((middle >> 16) & 0xFFu, (middle >> 8) & 0xFFu);
    EXPECT_EQ((middle >> 8) & 0xFFu, middle & 0xFFu);
    EXPECT_TRUE(ColorMapTest::IsNearPixel(0xFF808080u, middle, 16));
}

TEST(CColorScaleGraphics, FewerThanTwoSamplesDrawNothing)
{
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
    CParamInfo single(Zolva::DataModel::Objects::ParamTypeInteger, 0.0, 0.0, 0.0);
    CParamViewerConfig config(info);
    CColorScaleGraphics scale(config);
    // The count comes from the side along the orientation: 1 x 20 is one sample when horizontal,
    // and 20 x 1 is one when vertical. A single sample has no position, since i / (count - 1)
    // would divide by zero.
    const struct
    {
        int width, height;
        int orientation;
    } cases[] = {{0, 0, 0}, {1, 20, 0}, {20, 1, 1}, {0, 30, 0}};
    for (const auto& c : cases)
    {
        scale.SetOrientation(c.orientation);
        scale.SetSize(C2DSize(c.width, c.height));
        EXPECT_TRUE(GraphicsTest::Record(scale).empty()) << c.width << " x " << c.height;
    }
    // A stepped axis of one step stays empty too, whatever the width, even after an earlier full paint.
    scale.SetOrientation(0);
    scale.SetSize(C2DSize(40, 5));
    // This paint fills the bitmap with 40 samples, so the empty recording after the axis change
    // shows that the old ones aren't drawn again.
    EXPECT_EQ(1u, GraphicsTest::Record(scale).size());
    // The range 0..0 has a single position. It replaces the axis under a band that keeps its 40
    // pixels.
    config.SetParamInfo(single);
    EXPECT_TRUE(GraphicsTest::Record(scale).empty());
}

TEST(CColorScaleGraphics, TooManyStepsAreHeldBackAndReportedOnce)
{
    // The range 0..1e7 has 10,000,001 positions, so a band only 10 pixels wide would still ask for
    // that many samples without the cap.
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeInteger, 0.0, 1.0e7, 0.0);
    CParamViewerConfig config(info);
    CColorScaleGraphics scale(config);
    Zolva::CoreUtilities::CMemMessageLog log;
    scale.SetMessageLog(&log);
    scale.SetSize(C2DSize(10, 3));
    EXPECT_EQ(CColorScaleGraphics::kMaxSamples, scale.GetSamplesCount()) << config.GetVisiblePositionsCount();
    const GraphicsTest::SDrawn drawn = DrawOnce(scale);
    EXPECT_EQ(C2DSize(CColorScaleGraphics::kMaxSamples, 1), drawn.m_SourceSize);
    // Here the samples outnumber the pixels of the band, so the bitmap grows to the samples and
    // not to the width of 10.
    EXPECT_EQ(C2DSize(CColorScaleGraphics::kMaxSamples, 1), scale.GetBitmap().GetSize());
    // A second paint meets the same excess. The count below stays at 1, so repainting doesn't fill
    // the log.
    GraphicsTest::Record(scale);
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
}

TEST(CColorScaleGraphics, ColoursAlwaysRedrawOrientationOnlyWhenItChangesAndTheAxisRedraws)
{
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
    CParamInfo other(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 2.0, 0.0);
    CParamViewerConfig config(info);
    CColorScaleGraphics scale(config);
    scale.SetSize(C2DSize(20, 4));
    GraphicsTest::CRedrawRecorder redraws(scale);
    // Black and white are already the defaults, so neither call changes a colour, yet each one
    // counts as a redraw.
    scale.SetLowColor(CRGBColor(0, 0, 0));
    scale.SetHighColor(CRGBColor(255, 255, 255));
    EXPECT_EQ(2, redraws.GetCount());
    scale.SetOrientation(0);
    EXPECT_EQ(2, redraws.GetCount());
    scale.SetOrientation(1);
    EXPECT_EQ(3, redraws.GetCount());
    EXPECT_EQ(C2DRectangle(0, 0, 20, 4), redraws.m_Rectangles.back());
    config.SetParamInfo(other);
    // Only a lower bound is checked, because one change of the axis may ask for more than one
    // redraw.
    EXPECT_LT(3, redraws.GetCount());
    EXPECT_TRUE(scale.HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(scale.IsTransparent());
}

TEST(CGUIColorScaleViewer, IsADisplayOnlyWidgetOverItsOwnAxis)
{
    CParamInfo info(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
    CGUIColorScaleViewer viewer(info);
    EXPECT_FALSE(viewer.IsMouseSensitive());
    EXPECT_EQ(&viewer.GetColorScaleGraphics(), viewer.GetGraphics());
    // The viewer refers to the caller's parameter description and doesn't copy it, so the
    // description has to outlive the viewer. Here it is declared first.
    EXPECT_EQ(&info, viewer.GetConfig().GetParamInfo());
    viewer.SetSize(C2DSize(30, 5));
    // Sizing the widget sizes its graphics too: 30 pixels of width become 30 samples.
    EXPECT_EQ(30, viewer.GetColorScaleGraphics().GetSamplesCount());
}

} // namespace
