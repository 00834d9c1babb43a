/*
 * Draws the ruler into a recording surface and compares the text and top-left position of each
 * label with hand-computed pixels. A parameter description feeds a viewer configuration, the ruler
 * reads its range through that configuration, and RulerLabels turns one draw into strings in
 * painting order. Size, margin and centring are set before the draw, because the expected
 * positions derive from them. Values that depend on the font are read back from the ruler's text
 * drawer instead of being written as numbers.
 */
#include "Zolva/Widgets/CGUIRulerGraphics.h"

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/Graphics/Support/RecordingSurface.h"

#include <gtest/gtest.h>

using Zolva::Core::C2DSize;
using Zolva::DataModel::Controls::CParamViewerConfig;
using Zolva::DataModel::GUIWidgets::CGUIRulerGraphics;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::ParamTypeInteger;

namespace {

// "<text>@x,y" for each label drawn.
std::vector<std::string> RulerLabels(CGUIRulerGraphics& ruler)
{
    GraphicsTest::CRecordingSurface surface;
    ruler.Draw(surface, nullptr);
    std::vector<std::string> labels;
    for (const GraphicsTest::SDrawn& drawn : surface.Only({GraphicsTest::SDrawn::Text}))
        labels.push_back(drawn.m_Text + "@" + std::to_string(drawn.m_Destination.GetX()) + "," +
                         std::to_string(drawn.m_Destination.GetY()));
    return labels;
}

} // namespace

TEST(CGUIRulerGraphics, Horizontal_AnchorsTheLabelsOfEveryStepFromTheDefault)
{
    CParamInfo info(ParamTypeInteger, 0, 2, 0, "Gain", "dB");
    CParamInfo middle(ParamTypeInteger, 0, 4, 2, "Gain", "dB");
    CParamViewerConfig config(info);
    CGUIRulerGraphics ruler(config);
    ruler.SetSize(C2DSize(51, 20));
    ruler.SetMargin(5);
    ruler.SetCentered(false);
    // A width of 51 gives pixels 0 to 50; margins of 5 leave 40 pixels for two steps, so the
    // labels stand 20 apart: 5, 25, 45.
    EXPECT_EQ((std::vector<std::string>{"0 dB@5,0", "1 dB@25,0", "2 dB@45,0"}), RulerLabels(ruler));

    // Default in the middle: the default first, then upward, then downward.
    config.SetParamInfo(middle);
    ruler.SetSize(C2DSize(101, 20));
    ruler.SetMargin(0);
    EXPECT_EQ((std::vector<std::string>{"2 dB@50,0", "3 dB@75,0", "4 dB@100,0", "1 dB@25,0", "0 dB@0,0"}),
              RulerLabels(ruler));

    // Centred labels start half their width to the left.
    ruler.SetCentered(true);
    // The text width depends on the font, so the shift is measured here; the halving is an integer
    // division.
    const int half = ruler.GetTextDrawer().GetSize().GetWidth() / 2;
    EXPECT_EQ("2 dB@" + std::to_string(50 - half) + ",0", RulerLabels(ruler)[0]);
}

TEST(CGUIRulerGraphics, Vertical_RunsUpwardRightAligned)
{
    CParamInfo info(ParamTypeInteger, 0, 4, 0, "Gain", "dB");
    CParamViewerConfig config(info);
    CGUIRulerGraphics ruler(config);
    ruler.SetOrientation(CGUIRulerGraphics::Vertical);
    ruler.SetSize(C2DSize(60, 101));
    ruler.SetMargin(10);
    ruler.SetCentered(false);
    const std::vector<std::string> labels = RulerLabels(ruler);
    ASSERT_EQ(5u, labels.size());
    // Right-aligned text ends at the last column, 59 of a width of 60, so its left edge is 59
    // minus the text width.
    const int x = 59 - ruler.GetTextDrawer().GetSize().GetWidth();
    // Values grow upward: margins of 10 leave 80 pixels for four steps, from 0 at y 91 to 4 at y
    // 11.
    EXPECT_EQ("0 dB@" + std::to_string(x) + ",91", labels[0]);
    EXPECT_EQ("4 dB@" + std::to_string(x) + ",11", labels[4]);
}

TEST(CGUIRulerGraphics, FitsItsHeightAndBoundsItsLabels)
{
    CParamInfo info(ParamTypeInteger, 0, 2, 0, "", "Hz");
    CParamInfo single(ParamTypeInteger, 0, 0, 0);
    CParamInfo dense(ParamTypeInteger, 0, 1.0e9, 0);
    CParamViewerConfig config(info);
    CGUIRulerGraphics ruler(config);
    // A height of 3 differs from the text height, so the fit has to change it while the width of
    // 51 stays.
    ruler.SetSize(C2DSize(51, 3));
    ruler.FitHeightToText();
    EXPECT_EQ(51, ruler.GetSize().GetWidth());
    EXPECT_EQ(ruler.GetTextDrawer().GetSize().GetHeight(), ruler.GetSize().GetHeight());
    EXPECT_GT(ruler.GetSize().GetHeight(), 0);

    config.SetParamInfo(single);
    // Minimum and maximum are both 0, so there is no step to lay out and not even the default gets
    // a label.
    EXPECT_TRUE(RulerLabels(ruler).empty());

    // Far more steps than pixels: one label per pixel at most.
    config.SetParamInfo(dense);
    const std::size_t labels = RulerLabels(ruler).size();
    EXPECT_GT(labels, 1u);
    EXPECT_LE(labels, 51u);
}
