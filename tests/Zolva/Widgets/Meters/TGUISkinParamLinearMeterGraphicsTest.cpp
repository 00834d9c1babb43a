// The linear meter drawer on its own, over a viewer and a state value: where the background and the thumb go for
// every orientation, centre and margin, the optimal size and the background's share of a new size, what a
// position or state change repaints, and the look of each state in both instances.

#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeterGraphics.h"
#include "Zolva/Widgets/Sliders/CSkinParamLinearSliderGraphics.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/Controls/CParamViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::GUI::IWidgetBase;
using namespace Zolva::DataModel::GUIWidgets;

const uint32_t kLinearMeterOpaque = 0xFF204080u;

// Images drawn where the surface's origin has been moved: the recording surface keeps the translation for lines
// only.
class CTranslatedRecording : public GraphicsTest::CRecordingSurface
{
public:
    void DrawImage(const Zolva::Graphics::IImage& image, const Point& source, const Point& destination,
                   const Size& size) override
    {
        GraphicsTest::CRecordingSurface::DrawImage(image, source, Moved(destination), size);
    }
    void DrawImage(const Zolva::Graphics::IImage& image, const Point& source, const Point& destination,
                   const Size& size, uint8_t alpha) override
    {
        GraphicsTest::CRecordingSurface::DrawImage(image, source, Moved(destination), size, alpha);
    }

private:
    Point Moved(const Point& point) const
    {
        return Point(point.GetX() + GetTranslation().GetDX(), point.GetY() + GetTranslation().GetDY());
    }
};

class CLinearMeterGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Param.GetParamInfo().SetType(Zolva::DataModel::Objects::ParamTypeReal);
        m_Param.GetParamInfo().SetMax(1.0);
        m_Param.GetParamInfo().SetMin(0.0);
        m_Viewer.SetParam(m_Param);
    }

    // The images of the active look (slot 1): empty and filled backgrounds of the size, a thumb of its size when
    // not empty; both drawers fitted, then the meter sized to its optimal size.
    void Configure(bool horizontal, C2DSize background, C2DSize thumb, int before = 0, int after = 0,
                   C2DPoint thumbCenter = C2DPoint(-1, -1))
    {
        CMultiBitmapLinearDrawer& bar = m_Drawer.GetBackgroundDrawer();
        bar.SetHorizontal(horizontal);
        bar.SetMarginBefore(before);
        bar.SetMarginAfter(after);
        m_Drawer.SetThumbCenter(thumbCenter);
        m_Empty.reset(GraphicsTest::NewImage(background.GetWidth(), background.GetHeight(), kLinearMeterOpaque));
        m_Filled.reset(GraphicsTest::NewImage(background.GetWidth(), background.GetHeight(), kLinearMeterOpaque));
        bar.GetEmptyCatalog().SetNormalImage(1, *m_Empty, nullptr);
        bar.GetFilledCatalog().SetNormalImage(1, *m_Filled, nullptr);
        if (thumb.GetWidth() > 0)
        {
            m_Thumb.reset(GraphicsTest::NewImage(thumb.GetWidth(), thumb.GetHeight(), kLinearMeterOpaque));
            m_Drawer.GetThumbDrawer().GetCatalog().SetNormalImage(1, *m_Thumb, nullptr);
        }
        bar.FitSize();
        m_Drawer.GetThumbDrawer().FitSize();
        m_Drawer.SetSize(m_Drawer.GetOptimalSize());
    }
    void SetPosition(double position) { m_Param.SetValue(position); }

    Zolva::DataModel::Objects::CCaptureParam m_Param;
    Zolva::DataModel::Objects::CCaptureParam m_Placeholder;
    Zolva::DataModel::Controls::CParamViewer m_Viewer{m_Placeholder};
    Zolva::Core::TValue<IWidgetBase::EWidgetState, Zolva::Core::CEventProvider> m_State{IWidgetBase::WidgetStateNormal};
    CGUIImageParamLinearMeterGraphics m_Drawer{m_Viewer, m_State};
    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Empty, m_Filled, m_Thumb;
};

TEST_F(CLinearMeterGraphicsTest, Horizontal_ThumbCentresMeetAndTheThumbTravelsTheBackground)
{
    Configure(true, C2DSize(100, 10), C2DSize(11, 20));
    EXPECT_EQ(C2DSize(110, 20), m_Drawer.GetOptimalSize());
    EXPECT_EQ(C2DSize(110, 20), m_Drawer.GetSize());
    EXPECT_EQ(C2DSize(100, 10), m_Drawer.GetBackgroundDrawer().GetSize());
    EXPECT_EQ(C2DPoint(5, 5), m_Drawer.GetBackgroundOffset());
    const struct
    {
        double m_Position;
        int m_X;
    } cases[] = {{0.0, 0}, {1.0, 99}, {0.5, 50}, {0.25, 25}, {0.999, 99}};
    for (const auto& c : cases)
    {
        SetPosition(c.m_Position);
        EXPECT_EQ(C2DPoint(c.m_X, 0), m_Drawer.GetThumbOffset()) << c.m_Position;
    }
    // Drawn: the background at its offset (its pieces add up to its rectangle), then the whole thumb.
    SetPosition(0.5);
    CTranslatedRecording surface;
    m_Drawer.Draw(surface, nullptr);
    ASSERT_FALSE(surface.m_Drawn.empty());
    const GraphicsTest::SDrawn& thumb = surface.m_Drawn.back();
    EXPECT_EQ(m_Thumb->GetNativeImage(), thumb.m_Image);
    EXPECT_EQ(C2DPoint(50, 0), thumb.m_Destination);
    EXPECT_EQ(C2DSize(11, 20), thumb.m_Size);
    int width = 0;
    for (size_t i = 0; i + 1 < surface.m_Drawn.size(); ++i)
    {
        EXPECT_EQ(5 + surface.m_Drawn[i].m_Source.GetX(), surface.m_Drawn[i].m_Destination.GetX());
        EXPECT_EQ(5, surface.m_Drawn[i].m_Destination.GetY());
        width += surface.m_Drawn[i].m_Size.GetWidth();
    }
    EXPECT_EQ(100, width);
    EXPECT_EQ(C2DSize(0, 0), C2DSize(surface.GetTranslation().GetDX(), surface.GetTranslation().GetDY()));
}

TEST_F(CLinearMeterGraphicsTest, Vertical_TheMaximumPutsTheThumbCentreOnTheTopRowTheMinimumOnTheBottomRow)
{
    const struct
    {
        int m_Before, m_After;
        double m_Position;
        int m_CentreRow; // in the background
    } cases[] = {{0, 0, 1.0, 0}, {0, 0, 0.0, 99}, {3, 7, 1.0, 7}, {3, 7, 0.0, 96}, {0, 0, 0.5, 50}};
    for (const auto& c : cases)
    {
        Configure(false, C2DSize(10, 100), C2DSize(20, 11), c.m_Before, c.m_After);
        SetPosition(c.m_Position);
        const C2DPoint background = m_Drawer.GetBackgroundOffset(), thumb = m_Drawer.GetThumbOffset();
        EXPECT_EQ(c.m_CentreRow, thumb.GetY() + 5 - background.GetY()) << c.m_Before << " " << c.m_Position;
        // Across: the thumb's centre column (9) on the background's (4).
        EXPECT_EQ(background.GetX() + 4, thumb.GetX() + 9);
    }
}

TEST_F(CLinearMeterGraphicsTest, Vertical_ACentreAtTheThumbsBottomAddsItsOverhangAboveTheBackground)
{
    Configure(false, C2DSize(10, 100), C2DSize(21, 21), 20, 0, C2DPoint(-1, 20));
    EXPECT_EQ(C2DSize(21, 120), m_Drawer.GetOptimalSize());
    EXPECT_EQ(C2DPoint(6, 20), m_Drawer.GetBackgroundOffset());
    EXPECT_EQ(C2DSize(10, 100), m_Drawer.GetBackgroundDrawer().GetSize());
    // At the maximum the thumb's centre row is the background's top row: the thumb starts at the drawer's top.
    SetPosition(1.0);
    EXPECT_EQ(C2DPoint(0, 0), m_Drawer.GetThumbOffset());
    // At the minimum it stands on the last row above the margin before.
    SetPosition(0.0);
    EXPECT_EQ(C2DPoint(0, 20 + 79 - 20), m_Drawer.GetThumbOffset());
}

TEST_F(CLinearMeterGraphicsTest, SetSize_GivesTheBackgroundTheLengthLessTheOverhangAndHoldsNegativeSizes)
{
    Configure(true, C2DSize(100, 10), C2DSize(11, 20));
    m_Drawer.SetSize(C2DSize(210, 30));
    EXPECT_EQ(C2DSize(200, 10), m_Drawer.GetBackgroundDrawer().GetSize());
    SetPosition(1.0);
    EXPECT_EQ(C2DPoint(199, 0), m_Drawer.GetThumbOffset());
    m_Drawer.SetSize(C2DSize(-4, -1));
    EXPECT_EQ(C2DSize(0, 0), m_Drawer.GetSize());
    EXPECT_EQ(C2DSize(0, 10), m_Drawer.GetBackgroundDrawer().GetSize());
    // An empty background: the thumb stays at the start, nothing divides.
    SetPosition(0.7);
    EXPECT_EQ(C2DPoint(0, 0), m_Drawer.GetThumbOffset());
}

TEST_F(CLinearMeterGraphicsTest, Margins_ThatReachTheLengthStopTheThumb)
{
    const struct
    {
        int m_Before, m_After;
    } cases[] = {{50, 49}, {60, 60}, {100, 0}};
    for (const auto& c : cases)
    {
        Configure(true, C2DSize(100, 10), C2DSize(11, 20), c.m_Before, c.m_After);
        SetPosition(0.0);
        const int start = m_Drawer.GetThumbOffset().GetX();
        SetPosition(1.0);
        EXPECT_LE(m_Drawer.GetThumbOffset().GetX(), start) << c.m_Before << " " << c.m_After;
        CTranslatedRecording surface;
        m_Drawer.Draw(surface, nullptr);
    }
    // A fill position that is not a number puts the thumb at the start.
    Configure(true, C2DSize(100, 10), C2DSize(11, 20));
    m_Drawer.GetBackgroundDrawer().SetPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(C2DPoint(0, 0), m_Drawer.GetThumbOffset());
}

TEST_F(CLinearMeterGraphicsTest, WithoutThumb_TheMeterIsThePlainBackground)
{
    Configure(false, C2DSize(8, 60), C2DSize(0, 0));
    EXPECT_EQ(C2DSize(8, 60), m_Drawer.GetOptimalSize());
    EXPECT_EQ(C2DPoint(0, 0), m_Drawer.GetBackgroundOffset());
    EXPECT_FALSE(m_Drawer.IsTransparent());
    EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(7, 59)));
    EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(8, 30)));
    // With a thumb wider than the bar, the corners beside the bar are not covered.
    Configure(false, C2DSize(8, 60), C2DSize(20, 5));
    EXPECT_TRUE(m_Drawer.IsTransparent());
}

TEST_F(CLinearMeterGraphicsTest, PositionChange_RepaintsTheOldThumbTheNewThumbAndTheBackgroundOnly)
{
    Configure(false, C2DSize(10, 100), C2DSize(21, 21), 20, 0, C2DPoint(-1, 20));
    SetPosition(0.0);
    GraphicsTest::CRedrawRecorder redraws(m_Drawer);
    SetPosition(1.0);
    const std::vector<C2DRectangle> expected = {C2DRectangle(0, 79, 21, 21), C2DRectangle(0, 0, 21, 21),
                                                C2DRectangle(6, 20, 10, 100)};
    EXPECT_EQ(expected, redraws.m_Rectangles);
    // An equal position repaints nothing; a state change the thumb, then the background.
    redraws.m_Rectangles.clear();
    SetPosition(1.0);
    EXPECT_EQ(0, redraws.GetCount());
    m_State.SetValue(IWidgetBase::WidgetStateFocused);
    EXPECT_EQ(std::vector<C2DRectangle>({C2DRectangle(0, 0, 21, 21), C2DRectangle(6, 20, 10, 100)}),
              redraws.m_Rectangles);
}

TEST_F(CLinearMeterGraphicsTest, Reversed_PutsTheMinimumAtTheTopAndFillsFromThere)
{
    Configure(false, C2DSize(10, 100), C2DSize(20, 11));
    SetPosition(0.0);
    m_Viewer.SetReverse(true);
    EXPECT_TRUE(m_Drawer.GetBackgroundDrawer().IsReversed());
    EXPECT_EQ(0, m_Drawer.GetThumbOffset().GetY() + 5 - m_Drawer.GetBackgroundOffset().GetY());
    // A quarter of the range: the top quarter shows the filled picture, the rest the empty one.
    SetPosition(0.25);
    CTranslatedRecording surface;
    m_Drawer.Draw(surface, nullptr);
    int filledRows = 0, emptyRows = 0, firstFilledRow = -1;
    for (const GraphicsTest::SDrawn& drawn : surface.m_Drawn)
    {
        if (drawn.m_Image == m_Filled->GetNativeImage() && drawn.m_Size.GetHeight() > 0)
        {
            filledRows += drawn.m_Size.GetHeight();
            firstFilledRow = drawn.m_Source.GetY();
        }
        else if (drawn.m_Image == m_Empty->GetNativeImage())
            emptyRows += drawn.m_Size.GetHeight();
    }
    EXPECT_EQ(25, filledRows);
    EXPECT_EQ(75, emptyRows);
    EXPECT_EQ(0, firstFilledRow);
    // Horizontal: the minimum at the right end.
    Configure(true, C2DSize(100, 10), C2DSize(11, 20));
    SetPosition(0.0);
    EXPECT_EQ(C2DPoint(99, 0), m_Drawer.GetThumbOffset());
}

TEST_F(CLinearMeterGraphicsTest, States_TheMeterHasTwoLooksTheSliderFour)
{
    EXPECT_EQ(2, m_Drawer.GetBackgroundDrawer().GetEmptyCatalog().GetCount());
    EXPECT_EQ(2, m_Drawer.GetThumbDrawer().GetCatalog().GetCount());
    Zolva::Core::TValue<IWidgetBase::EWidgetState, Zolva::Core::CEventProvider> sliderState{
        IWidgetBase::WidgetStateDisabled};
    CSkinParamLinearSliderGraphics slider(m_Viewer, sliderState);
    EXPECT_EQ(4, slider.GetBackgroundDrawer().GetFilledCatalog().GetCount());
    EXPECT_EQ(4, slider.GetThumbDrawer().GetCatalog().GetCount());
    // A new drawer shows the current state.
    EXPECT_EQ(0, slider.GetThumbDrawer().GetImageIndex());
    const IWidgetBase::EWidgetState states[] = {IWidgetBase::WidgetStateDisabled, IWidgetBase::WidgetStateNormal,
                                                IWidgetBase::WidgetStateFocused, IWidgetBase::WidgetStateMouseOver};
    const int meterIndexes[] = {0, 1, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        m_State.SetValue(states[i]);
        sliderState.SetValue(states[i]);
        EXPECT_EQ(meterIndexes[i], m_Drawer.GetBackgroundDrawer().GetImageIndex()) << i;
        EXPECT_EQ(meterIndexes[i], m_Drawer.GetThumbDrawer().GetImageIndex()) << i;
        EXPECT_EQ(i, slider.GetBackgroundDrawer().GetImageIndex()) << i;
        EXPECT_EQ(i, slider.GetThumbDrawer().GetImageIndex()) << i;
    }
}

} // namespace
