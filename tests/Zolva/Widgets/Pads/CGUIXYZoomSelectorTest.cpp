// The XY zoom selector hosted in a key window: a dragged rectangle becomes the zoom and offset of both axes, an
// Option-click or a right click resets them, a plain click in an unzoomed view changes nothing, and the outline
// shows only while dragging while the x and y parameters follow the pointer. Its drawer places the outline at
// the selection and redraws the old and new rectangles.

#include "Zolva/Widgets/Pads/CGUIXYZoomSelector.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"

namespace {

using Zolva::DataModel::GUIWidgets::CGUIXYZoomSelector;
using Zolva::DataModel::GUIWidgets::CGUIXYZoomSelectorGraphics;
using Zolva::DataModel::Objects::CCaptureParam;
using namespace SkinControlsTest;

class CXYZoomSelectorTest : public CSkinControlsFixture
{
protected:
    void SetUp() override
    {
        CSkinControlsFixture::SetUp();
        Configure(m_YParam, 0.0, 1.0, 0.0, 0.0);
        for (CCaptureParam* zoom : {&m_XZoom, &m_YZoom})
            Configure(*zoom, 1.0, 100.0, 1.0, 1.0);
        for (CCaptureParam* offset : {&m_XOffset, &m_YOffset})
            Configure(*offset, 0.0, 1.0, 0.5, 0.5);
        m_Events.clear();
    }
    static void Configure(CCaptureParam& param, double min, double max, double defaultValue, double value)
    {
        param.GetParamInfo().SetType(ParamTypeReal);
        param.GetParamInfo().SetMax(max);
        param.GetParamInfo().SetMin(min);
        param.GetParamInfo().SetDefaultValue(defaultValue);
        param.SetValue(value);
    }
    // A 101 x 101 selector at (kLeft, kTop), its controls connected; the pointer then rests inside it.
    CGUIXYZoomSelector* PlaceSelector()
    {
        auto* selector = new CGUIXYZoomSelector(m_Placeholder, m_Placeholder, m_Placeholder, m_Placeholder,
                                                m_Placeholder, m_Placeholder);
        selector->SetSize(C2DSize(101, 101));
        selector->SetPosition(C2DPoint(kLeft, kTop));
        m_pRoot->AddChild(selector, true);
        selector->GetXParamControl().Connect(m_Param);
        selector->GetYParamControl().Connect(m_YParam);
        selector->GetXZoomParamControl().Connect(m_XZoom);
        selector->GetYZoomParamControl().Connect(m_YZoom);
        selector->GetXOffsetParamControl().Connect(m_XOffset);
        selector->GetYOffsetParamControl().Connect(m_YOffset);
        Mouse(NSMouseMoved, kLeft + 50, kTop + 50);
        m_Events.clear();
        return selector;
    }
    std::string ZoomState() const
    {
        return Number(m_XZoom.GetValue()) + " " + Number(m_YZoom.GetValue()) + " " + Number(m_XOffset.GetValue()) +
               " " + Number(m_YOffset.GetValue());
    }
    // Zoomed parameters; with a selector, its x and y axes show that window as a skin's links would make them.
    void Zoomed(CGUIXYZoomSelector* selector = nullptr)
    {
        if (selector)
        {
            selector->GetXParamControl().SetZoom(4.0);
            selector->GetXParamControl().SetOffset(0.2);
            selector->GetYParamControl().SetZoom(3.0);
            selector->GetYParamControl().SetOffset(0.9);
        }
        m_XZoom.SetValue(4.0);
        m_YZoom.SetValue(3.0);
        m_XOffset.SetValue(0.2);
        m_YOffset.SetValue(0.9);
    }

    static const int kLeft = 40;
    static const int kTop = 20;
    CCaptureParam m_YParam;
    CCaptureParam m_XZoom;
    CCaptureParam m_YZoom;
    CCaptureParam m_XOffset;
    CCaptureParam m_YOffset;
};

TEST_F(CXYZoomSelectorTest, DraggedSelectionZoomsAndCentresBothAxes)
{
    CGUIXYZoomSelector* selector = PlaceSelector();
    Press(kLeft + 25, kTop + 25);
    Drag(kLeft + 74, kTop + 74);
    Release(kLeft + 74, kTop + 74);
    EXPECT_NEAR(2.02, m_XZoom.GetValue(), 1e-12);
    EXPECT_NEAR(2.02, m_YZoom.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_XOffset.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_YOffset.GetValue(), 1e-12);
    EXPECT_FALSE(selector->GetSelectorMouseControl().IsDragging());
    EXPECT_EQ(C2DSize(0, 0), selector->GetSelectorGraphics().GetRectangle().GetSize());
}

TEST_F(CXYZoomSelectorTest, ASelectionOffCentreMovesTheOffsetsAndAReleaseOutsideStopsAtTheRange)
{
    PlaceSelector();
    // x from 10 to 59 (50 pixels), y from 60 dragged beyond the bottom edge: held at row 100 (41 pixels).
    Press(kLeft + 10, kTop + 60);
    Drag(kLeft + 59, kTop + 130);
    Release(kLeft + 59, kTop + 130);
    EXPECT_NEAR(2.02, m_XZoom.GetValue(), 1e-12);
    EXPECT_NEAR(0.35 * 2.02 - 0.5, m_XOffset.GetValue() * 1.02, 1e-12);
    const double zy = 101.0 / 41.0;
    EXPECT_NEAR(zy, m_YZoom.GetValue(), 1e-12);
    // The centre row 80.5 asks for an offset below 0: the offset parameter holds it at its minimum.
    const double v = 1.0 - (60 + 20.5) / 100.0;
    EXPECT_GT(0.0, (v * zy - 0.5) / (zy - 1.0));
    EXPECT_EQ(0.0, m_YOffset.GetValue());
}

TEST_F(CXYZoomSelectorTest, OptionClickAndRightClickResetTheZoomWithoutASelection)
{
    CGUIXYZoomSelector* selector = PlaceSelector();
    Zoomed();
    Press(kLeft + 30, kTop + 30, NSAlternateKeyMask);
    EXPECT_FALSE(selector->GetSelectorMouseControl().IsDragging());
    EXPECT_EQ(C2DSize(0, 0), selector->GetSelectorGraphics().GetRectangle().GetSize());
    EXPECT_EQ("1 1 0.5 0.5", ZoomState());
    Release(kLeft + 30, kTop + 30, NSAlternateKeyMask);
    EXPECT_EQ("1 1 0.5 0.5", ZoomState());

    // A skin asking for Control: an Option-click is then a plain click (re-centring the zoomed view), a
    // Control-click the reset.
    selector->GetSelectorMouseControl().SetResetModifierKey(Zolva::GUI::kModifierControl);
    Zoomed(selector);
    Press(kLeft + 30, kTop + 30, NSAlternateKeyMask);
    EXPECT_TRUE(selector->GetSelectorMouseControl().IsDragging());
    Release(kLeft + 30, kTop + 30, NSAlternateKeyMask);
    // It re-centres the view on the click: zooms kept, offsets moved.
    EXPECT_EQ(4.0, m_XZoom.GetValue());
    EXPECT_EQ(3.0, m_YZoom.GetValue());
    EXPECT_NEAR((((30 + 0.5) / 100.0 + 3.0 * 0.2) / 4.0 * 4.0 - 0.5) / 3.0, m_XOffset.GetValue(), 1e-12);
    Zoomed();
    Click(kLeft + 30, kTop + 30, NSControlKeyMask);
    EXPECT_EQ("1 1 0.5 0.5", ZoomState());

    // The right button resets at its release.
    Zoomed();
    RightPress(kLeft + 30, kTop + 30);
    EXPECT_EQ("4 3 0.2 0.9", ZoomState());
    RightRelease(kLeft + 30, kTop + 30);
    EXPECT_EQ("1 1 0.5 0.5", ZoomState());
}

TEST_F(CXYZoomSelectorTest, AClickWithoutDragInAnUnzoomedViewChangesNothing)
{
    PlaceSelector();
    m_XOffset.SetValue(0.3);
    m_YOffset.SetValue(0.7);
    Click(kLeft + 20, kTop + 80);
    EXPECT_EQ("1 1 0.3 0.7", ZoomState());
}

TEST_F(CXYZoomSelectorTest, TheOutlineShowsOnlyWhileDraggingAndXYFollowThePointer)
{
    CGUIXYZoomSelector* selector = PlaceSelector();
    CGUIXYZoomSelectorGraphics& graphics = selector->GetSelectorGraphics();
    EXPECT_EQ(C2DSize(0, 0), graphics.GetRectangle().GetSize());
    Press(kLeft + 60, kTop + 40);
    EXPECT_TRUE(selector->GetSelectorMouseControl().IsDragging());
    EXPECT_EQ(C2DRectangle(60, 40, 1, 1), graphics.GetRectangle());
    Drag(kLeft + 30, kTop + 90);
    // Dragged left of the start: the span (width x - start + 1 = -29) is made positive by moving its origin.
    EXPECT_EQ(C2DRectangle(31, 40, 29, 51), graphics.GetRectangle());
    EXPECT_DOUBLE_EQ(0.3, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.1, m_YParam.GetValue());
    Drag(kLeft + 80, kTop + 10);
    EXPECT_EQ(C2DRectangle(60, 11, 21, 29), graphics.GetRectangle());
    EXPECT_DOUBLE_EQ(0.8, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.9, m_YParam.GetValue());
    Release(kLeft + 80, kTop + 10);
    EXPECT_EQ(C2DSize(0, 0), graphics.GetRectangle().GetSize());
    EXPECT_TRUE(GraphicsTest::Record(graphics).empty());
}

TEST(CGUIXYZoomSelectorGraphics, DrawsTheOutlineAtTheSelectionAndRedrawsOldAndNew)
{
    CGUIXYZoomSelectorGraphics graphics;
    graphics.SetSize(C2DSize(100, 100));
    EXPECT_TRUE(graphics.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(graphics.IsTransparent());
    GraphicsTest::CRedrawRecorder redraws(graphics);
    graphics.SetRectangle(C2DRectangle(0, 0, 0, 0));
    EXPECT_EQ(0, redraws.GetCount());
    graphics.SetRectangle(C2DRectangle(10, 20, 5, 3));
    ASSERT_EQ(2, redraws.GetCount());
    EXPECT_EQ(C2DRectangle(0, 0, 0, 0), redraws.m_Rectangles[0]);
    EXPECT_EQ(C2DRectangle(10, 20, 5, 3), redraws.m_Rectangles[1]);
    // A colour change of the outline is redrawn where the outline is.
    graphics.GetRectangleGraphics().SetColor(Zolva::Core::CRGBColor(1, 2, 3));
    ASSERT_EQ(3, redraws.GetCount());
    EXPECT_EQ(C2DRectangle(10, 20, 5, 3), redraws.m_Rectangles[2]);

    GraphicsTest::CRecordingSurface surface;
    graphics.Draw(surface, nullptr);
    EXPECT_EQ(1, surface.m_Saves);
    EXPECT_EQ(1, surface.m_Restores);
    ASSERT_FALSE(surface.m_Drawn.empty());
    float minX = 1000, minY = 1000, maxX = -1, maxY = -1;
    for (const GraphicsTest::SDrawn& drawn : surface.m_Drawn)
        for (const Zolva::Core::C2DFloatPoint& point : drawn.m_Points)
        {
            minX = std::min(minX, point.GetX());
            minY = std::min(minY, point.GetY());
            maxX = std::max(maxX, point.GetX());
            maxY = std::max(maxY, point.GetY());
        }
    EXPECT_EQ(10, minX);
    EXPECT_EQ(20, minY);
    EXPECT_EQ(14, maxX);
    EXPECT_EQ(22, maxY);
}

} // namespace
