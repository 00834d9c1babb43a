// The ruler and colour scale elements: orientation, margins, label format and size of rulers, colours and size of
// colour scales, and the descriptor both follow.

#include "Zolva/SkinEngine/GUI/Handler/Creators/CRulerElementCreator.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Widgets/CGUIColorScaleViewer.h"
#include "Zolva/Widgets/CGUIRuler.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementWidgetsTestSupport.h"

#include <cstdint>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::CColorScaleGraphics;
using Zolva::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Zolva::DataModel::GUIWidgets::CGUIRuler;
using Zolva::DataModel::GUIWidgets::CGUIRulerGraphics;

// The two helpers run the creator directly and leave the element open, so that a test can look at
// its widget and cell; the test has to call EndWidgetElement before it begins the next one. Tests
// that need a descriptor load a whole skin instead, because the parameter must exist for the
// element to find it. The two static functions read a painted colour scale's ends and compare them
// with a tolerance.
class RulerElements : public ElementWidgetsFixture
{
protected:
    // The cast gives null if the open widget is of another class, so callers check the result
    // before they use it.
    CGUIRuler* BeginRuler(const CNamedAttributes& attributes)
    {
        EXPECT_TRUE(Zolva::AppEngine::CRulerElementCreator(m_Handler).BeginRuler(attributes));
        return dynamic_cast<CGUIRuler*>(OpenWidget());
    }
    CGUIColorScaleViewer* BeginColorScale(const CNamedAttributes& attributes)
    {
        EXPECT_TRUE(Zolva::AppEngine::CRulerElementCreator(m_Handler).BeginColorScale(attributes));
        return dynamic_cast<CGUIColorScaleViewer*>(OpenWidget());
    }

    // Within a few steps per channel: the last sample sits one pixel short of the range's end.
    static bool IsNearSample(uint32_t expected, uint32_t actual)
    {
        // Visits the four bytes of 0xAARRGGBB from blue at shift 0 up to alpha at 24, so a wrong
        // alpha fails as well.
        for (int shift = 0; shift <= 24; shift += 8)
        {
            // Both bytes are made signed before the subtraction, since an unsigned difference
            // below zero would wrap to a huge number.
            const int difference = int((expected >> shift) & 0xFFu) - int((actual >> shift) & 0xFFu);
            // Six steps leave room for the missing pixel: on 60 samples from 0 to 255 the last is
            // about 255 * 59 / 60, or 251, which is 4 short of the end.
            if (difference > 6 || difference < -6)
                return false;
        }
        return true;
    }

    // The first and last sample of a painted colour scale, as 0xAARRGGBB.
    static std::pair<uint32_t, uint32_t> EndSamples(CColorScaleGraphics& scale)
    {
        // Painting has to come first, because the samples are read from the bitmap of the painted
        // scale.
        GraphicsTest::Record(scale);
        const Zolva::Graphics::CDIBBitmap& bitmap = scale.GetBitmap();
        const int count = scale.GetSamplesCount();
        // With more than one row the samples lie below each other, and the next one is a full row
        // of 32-bit pixels away. In a single row they are neighbours.
        const size_t step = bitmap.GetSize().GetHeight() > 1 ? static_cast<size_t>(bitmap.GetSize().GetWidth()) : 1u;
        const uint32_t* bits = static_cast<const uint32_t*>(bitmap.GetBits());
        // The last sample has index count - 1, so the scale must have at least one sample.
        return {bits[0], bits[static_cast<size_t>(count - 1) * step]};
    }
};

// A horizontal ruler reads h_margin and text_h_align, a vertical one v_margin and text_v_align.
// The plain margin serves both, but gives way to the orientation's own, and without either the
// margin is 0.
TEST_F(RulerElements, EachOrientationReadsOnlyItsOwnMarginAndAlignment)
{
    struct SCase
    {
        std::vector<std::pair<const char*, const char*>> m_Attributes;
        int m_Orientation;
        int m_Margin;
        bool m_Centered;
    };
    // In the second row the ruler is horizontal, so v_margin 6 and the vertical alignment are
    // ignored and margin 4 stays. The last row shows that the orientation is case sensitive:
    // 'Vertical' is not recognized, the ruler stays horizontal, and v_margin is ignored, which
    // leaves 0.
    const SCase cases[] = {
        {{{"margin", "4"}, {"h_margin", "10"}}, CGUIRulerGraphics::Horizontal, 10, false},
        {{{"margin", "4"}, {"v_margin", "6"}, {"text_v_align", "center"}}, CGUIRulerGraphics::Horizontal, 4, false},
        {{{"text_h_align", "center"}}, CGUIRulerGraphics::Horizontal, 0, true},
        {{{"orientation", "vertical"}, {"margin", "4"}, {"h_margin", "10"}, {"text_h_align", "center"}},
         CGUIRulerGraphics::Vertical,
         4,
         false},
        {{{"orientation", "vertical"},
          {"margin", "4"},
          {"h_margin", "10"},
          {"v_margin", "6"},
          {"text_v_align", "center"}},
         CGUIRulerGraphics::Vertical,
         6,
         true},
        {{{"orientation", "Vertical"}, {"v_margin", "6"}}, CGUIRulerGraphics::Horizontal, 0, false},
    };
    for (const SCase& c : cases)
    {
        CNamedAttributes attributes;
        std::string trace;
        for (const auto& attribute : c.m_Attributes)
        {
            attributes.SetValue(attribute.first, attribute.second);
            // Collects the attributes as text, so that a failure names the row it came from.
            trace += std::string(attribute.first) + "=" + attribute.second + " ";
        }
        SCOPED_TRACE(trace);
        CGUIRuler* ruler = BeginRuler(attributes);
        ASSERT_NE(nullptr, ruler);
        const CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
        EXPECT_EQ(c.m_Orientation, drawer.GetOrientation());
        EXPECT_EQ(c.m_Margin, drawer.GetMargin());
        EXPECT_EQ(c.m_Centered, drawer.IsCentered());
        // Each round must close its ruler, or the next one would be begun inside it.
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
}

TEST_F(RulerElements, ARulerTakesItsHeightFromItsLabelsAndItsWidthFromTheLayout)
{
    // The scope stays open until the end of the test, so both rulers are made under the same
    // colour and font.
    m_Handler.OpenStyleScope(Attributes({{"text_color", "#00FF00"}, {"font_size", "20"}}));
    CGUIRuler* ruler = BeginRuler(Attributes({}));
    ASSERT_NE(nullptr, ruler);
    CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
    EXPECT_EQ(CRGBColor(0, 255, 0), drawer.GetColor()) << "the current text colour";
    EXPECT_EQ(20, drawer.GetTextDrawer().GetFont().GetHeight()) << "the current font";
    const int labelHeight = drawer.GetTextDrawer().GetTextExtent(0).GetHeight();
    EXPECT_GT(labelHeight, 0);
    EXPECT_EQ(labelHeight, drawer.GetSize().GetHeight());
    EXPECT_FALSE(ruler->IsMouseSensitive());
    ASSERT_NE(nullptr, OpenCell());
    // Only the height is fixed, because it can be derived from the labels; the width has no such
    // source and is left to the layout.
    EXPECT_TRUE(OpenCell()->IsAutoWidth());
    EXPECT_FALSE(OpenCell()->IsAutoHeight());
    EXPECT_EQ(labelHeight, OpenCell()->GetFixedSize().GetHeight());
    EXPECT_TRUE(m_Handler.EndWidgetElement());

    // The green scope is still open here, so a blue ruler proves that the element's own colour
    // wins over the current text colour.
    ruler = BeginRuler(Attributes({{"width", "150"}, {"height", "12"}, {"color", "#0000FF"}}));
    ASSERT_NE(nullptr, ruler);
    EXPECT_EQ(CRGBColor(0, 0, 255), ruler->GetRulerGraphics().GetColor());
    EXPECT_EQ(C2DSize(150, 12), ruler->GetRulerGraphics().GetSize());
    EXPECT_FALSE(OpenCell()->IsAutoWidth());
    EXPECT_EQ(C2DSize(150, 12), OpenCell()->GetFixedSize());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
    // Closes the style scope opened at the start, after both rulers have been ended.
    m_Handler.PopElementScope();
}

TEST_F(RulerElements, ARulerFollowsItsDescriptorAndWritesItsLabelsInTheSkinsFormat)
{
    // The ruler is bound to 'gain.info', the descriptor that belongs to the parameter 'gain', and
    // not to the parameter's value.
    ASSERT_TRUE(Load("<PARAM id='gain' min='-20' max='20' unit='dB'/>"
                     "<RULER param_info_id='gain.info' value_format='.1' content='{value}' positions_count='5'/>"));
    CGUIRuler* ruler = Light<CGUIRuler>();
    ASSERT_NE(nullptr, ruler);
    ASSERT_NE(nullptr, ruler->GetAxisConfig().GetParamInfo());
    EXPECT_EQ(20.0, ruler->GetAxisConfig().GetParamInfo()->GetMax());
    EXPECT_EQ(5, ruler->GetAxisConfig().GetPositionsCount());
    const Zolva::DataModel::Objects::CParamValueToText& labels =
        ruler->GetRulerGraphics().GetTextViewer().GetValueToText();
    // The template is kept as written, while the skin's '.1' is turned into the printf format
    // "%.1f".
    EXPECT_STREQ("{value}", labels.GetTextTemplate());
    EXPECT_STREQ("%.1f", labels.GetNumberFormat());

    // Unloading the skin puts the placeholder's descriptor back.
    m_Skin.Disconnect();
    // The ruler still exists after the skin is disconnected, so its configuration can be read
    // here.
    EXPECT_EQ(Model().GetMissingParam().GetInfo().GetMax(), ruler->GetAxisConfig().GetParamInfo()->GetMax());
}

TEST_F(RulerElements, ARefusedViewerPropertyFailsTheElementButTheWidgetIsMade)
{
    // The id is taken before the skin is loaded, so the elements with the id 'r' cannot publish
    // their own 'r.zoom'.
    Take("r.zoom");
    Require("r.zoom");
    EXPECT_FALSE(Load("<RULER id='r'/><COLOR_SCALE id='r'/>"));
    // Both widgets are looked for, as the first element's failure must not keep the second from
    // being made.
    EXPECT_NE(nullptr, Light<CGUIRuler>());
    EXPECT_NE(nullptr, Light<CGUIColorScaleViewer>());
}

TEST_F(RulerElements, AColourScaleWithoutSizeStartsEmptyAndIsSizedByTheLayout)
{
    CGUIColorScaleViewer* scale = BeginColorScale(Attributes({}));
    ASSERT_NE(nullptr, scale);
    EXPECT_EQ(C2DSize(0, 0), scale->GetColorScaleGraphics().GetSize());
    EXPECT_FALSE(scale->IsMouseSensitive());
    ASSERT_NE(nullptr, OpenCell());
    EXPECT_TRUE(OpenCell()->IsAutoWidth());
    EXPECT_TRUE(OpenCell()->IsAutoHeight());
    EXPECT_EQ(CColorScaleGraphics::Horizontal, scale->GetColorScaleGraphics().GetOrientation());
    EXPECT_TRUE(m_Handler.EndWidgetElement());

    // Each axis is decided by itself: the given height is fixed at 8, while the missing width
    // starts at 0 and is left to the layout.
    scale = BeginColorScale(Attributes({{"height", "8"}}));
    ASSERT_NE(nullptr, scale);
    EXPECT_EQ(C2DSize(0, 8), scale->GetColorScaleGraphics().GetSize());
    EXPECT_TRUE(OpenCell()->IsAutoWidth());
    EXPECT_FALSE(OpenCell()->IsAutoHeight());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
}

TEST_F(RulerElements, AColourScaleRunsFromItsLowToItsHighColour)
{
    // The first scale shows the default colours, the second its own, and the third the default
    // colours again, but upright.
    ASSERT_TRUE(Load("<PARAM id='level' min='0' max='1'/>"
                     "<COLOR_SCALE param_info_id='level.info' width='60' height='8'/>"
                     "<COLOR_SCALE param_info_id='level.info' width='60' height='8' low_color='#C80000'"
                     " high_color='#0000C8'/>"
                     "<COLOR_SCALE param_info_id='level.info' width='8' height='60' orientation='vertical'/>"));
    struct SCase
    {
        const char* m_Name;
        uint32_t m_First;
        uint32_t m_Last;
    };
    // The rows stand in the order of the elements in the skin. A vertical bitmap starts with its
    // top row, so the default scale, black to white when horizontal, is expected here with white
    // first.
    const SCase cases[] = {
        {"defaults: black to white", 0xFF000000u, 0xFFFFFFFFu},
        {"its colours", 0xFFC80000u, 0xFF0000C8u},
        {"vertical: high on top", 0xFFFFFFFFu, 0xFF000000u},
    };
    // The index picks both the row and the loaded scale, so a new element needs a row at the same
    // place and a higher bound.
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(cases[index].m_Name);
        CGUIColorScaleViewer* scale = Light<CGUIColorScaleViewer>(index);
        ASSERT_NE(nullptr, scale);
        const std::pair<uint32_t, uint32_t> ends = EndSamples(scale->GetColorScaleGraphics());
        EXPECT_TRUE(IsNearSample(cases[index].m_First, ends.first)) << std::hex << ends.first;
        EXPECT_TRUE(IsNearSample(cases[index].m_Last, ends.second)) << std::hex << ends.second;
    }
    EXPECT_EQ(CColorScaleGraphics::Vertical, Light<CGUIColorScaleViewer>(2)->GetColorScaleGraphics().GetOrientation());
    // PARAM makes no layout cell, so cell 0 belongs to the first colour scale.
    Zolva::GUI::CWidgetLayoutCell* cell = dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(m_Skin.GetRootCells().at(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_FALSE(cell->IsAutoWidth());
    EXPECT_FALSE(cell->IsAutoHeight());
    EXPECT_EQ(C2DSize(60, 8), cell->GetFixedSize());
}

TEST_F(RulerElements, AColourScaleFollowsItsDescriptor)
{
    ASSERT_TRUE(Load("<PARAM id='level' type='integer' min='0' max='3'/>"
                     "<COLOR_SCALE param_info_id='level.info' width='100' height='4'/>"));
    CGUIColorScaleViewer* scale = Light<CGUIColorScaleViewer>();
    ASSERT_NE(nullptr, scale);
    ASSERT_NE(nullptr, scale->GetConfig().GetParamInfo());
    EXPECT_EQ(3.0, scale->GetConfig().GetParamInfo()->GetMax());
    // The integers 0 to 3 are four values, so there are four samples although the scale is 100
    // pixels wide.
    EXPECT_EQ(4, scale->GetColorScaleGraphics().GetSamplesCount()) << "one sample per step";
}

} // namespace
} // namespace SkinUITest
