// The skin widgets of curves and axes hosted in a headless window: what they paint, how they bind and unbind
// through their connection faces, and that they let the pointer through.

#include "Zolva/Widgets/CGUICurveGridViewer.h"
#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIGrid.h"
#include "Zolva/Widgets/CGUIRuler.h"
#include "Zolva/Widgets/CGUIXCurveRuler.h"
#include "Zolva/Widgets/CGUIYCurveRuler.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/Widgets/CurveGraphTestSupport.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using namespace Zolva::DataModel::GUIWidgets;
using namespace GUIWidgetsTest;

namespace {

// Pixels are compared as 32-bit values with alpha in the top byte, then red, green and blue. White
// is the window's background where no widget has painted.
const uint32_t kHostedWhite = 0xFFFFFFFFu;
const uint32_t kHostedRed = 0xFFFF0000u;

// The model objects outlive the widgets, which the root deletes at tear-down.
class CSkinWidgetsHosted : public WidgetTest::CLightWidgetFixture
{
protected:
    CCaptureCurve m_Placeholder;
    CCaptureCurve m_Curve;
    // The two descriptors differ in their maximum, 2 against 4, so that rebinding a ruler from one
    // to the other is a real change of axis.
    CParamInfo m_Info{Zolva::DataModel::Objects::ParamTypeInteger, 0, 2, 0, "", "dB"};
    CParamInfo m_Other{Zolva::DataModel::Objects::ParamTypeInteger, 0, 4, 0, "", "dB"};
};

} // namespace

TEST_F(CSkinWidgetsHosted, CurveGraph_PaintsTheCurveAndFollowsItsConnectionsAndThePlaceholder)
{
    // The placeholder: a curve whose descriptor has empty ranges, so that no position is a number.
    CCaptureCurve& placeholder = m_Placeholder;
    // A NaN function value gives the graph no point it could draw, which is what makes the unbound
    // widget look empty.
    placeholder.SetValue(ZolvaTest::CLinearFunction(std::numeric_limits<double>::quiet_NaN()));
    CCaptureCurve& curve = m_Curve;
    SCurveSetup setup;
    // A slope of 0 with an offset of 0.5 is a level line at half height. In a widget 51 pixels
    // high that is row 0.5 x 50 = 25, the row tested below.
    setup.m_Slope = 0.0;
    setup.m_Offset = 0.5;
    SetUpCurve(curve, setup);

    auto* graph = new CGUICurveViewer(placeholder);
    graph->GetCurveGraphics().SetColor(CRGBColor(255, 0, 0));
    graph->SetSize(C2DSize(100, 51));
    m_pRoot->AddChild(graph, true);
    EXPECT_FALSE(graph->IsMouseSensitive());
    Display();
    // The whole column is scanned, so a stray line at any height is caught; the assertion stops at
    // the first wrong row instead of reporting them all.
    for (int y = 0; y < 51; ++y)
        ASSERT_EQ(kHostedWhite, Pixel(50, y)) << y;

    // Connecting alone has to bring the curve onto the screen: nothing but the display call comes
    // between this and the pixel checks.
    graph->GetCurveViewer().Connect(curve);
    Display();
    EXPECT_EQ(kHostedRed, Pixel(50, 25));
    EXPECT_EQ(kHostedWhite, Pixel(50, 10));

    // Unbinding is connecting the placeholder again: the widget draws its empty look and no longer follows the
    // curve.
    graph->GetCurveViewer().Connect(placeholder);
    Display();
    EXPECT_EQ(kHostedWhite, Pixel(50, 25));
    // Changing the released curve must not bind the widget to it again, so the viewer still has to
    // refer to the placeholder object itself.
    curve.SetValue(ZolvaTest::CLinearFunction(0.0, 1.0));
    EXPECT_EQ(&placeholder, &graph->GetCurveViewer().GetCurve());
}

TEST_F(CSkinWidgetsHosted, GridAndCurveGrid_PaintTheirLinesOverTheBackground)
{
    CParamInfo& info = m_Info;
    // One descriptor serves both axes, so the lines fall on the same offsets across and down.
    auto* grid = new CGUIGrid(info, info);
    grid->SetSize(C2DSize(51, 51));
    grid->GetGridGraphics().SetColor(CRGBColor(255, 0, 0));
    // The line at the origin has a colour of its own; without setting it too, the check at column
    // 0 could not expect red.
    grid->GetGridGraphics().SetOriginColor(CRGBColor(255, 0, 0));
    m_pRoot->AddChild(grid, true);
    EXPECT_FALSE(grid->IsMouseSensitive());
    Display();
    // The axis runs from 0 to 2 in whole steps over 51 pixels, so the value 1 lies at 1 / 2 x 50 =
    // 25, both as a column and as a row.
    EXPECT_EQ(kHostedRed, Pixel(25, 10));
    EXPECT_EQ(kHostedRed, Pixel(10, 25));
    EXPECT_EQ(kHostedRed, Pixel(0, 10));
    // The neighbouring column and row stay white, which shows that the line does not spread to
    // that side.
    EXPECT_EQ(kHostedWhite, Pixel(24, 10));
    EXPECT_EQ(kHostedWhite, Pixel(10, 24));

    // The curve grid follows the curve's axes.
    CCaptureCurve& curve = m_Curve;
    SCurveSetup setup;
    // An integer x axis from 0 to 2 repeats the steps of the plain grid, now taken from the
    // curve's own descriptor.
    setup.m_XType = Zolva::DataModel::Objects::ParamTypeInteger;
    setup.m_XMax = 2.0;
    SetUpCurve(curve, setup);
    auto* curveGrid = new CGUICurveGridViewer(curve);
    curveGrid->SetPosition(C2DPoint(100, 0));
    curveGrid->SetSize(C2DSize(51, 51));
    curveGrid->GetGridGraphics().SetColor(CRGBColor(255, 0, 0));
    // With the y lines off, no horizontal line can cross row 10, whatever steps the y axis has,
    // and colour the pixel expected to be white.
    curveGrid->GetGridGraphics().SetYGridEnabled(false);
    m_pRoot->AddChild(curveGrid, true);
    Display();
    // The widget starts at x = 100, so its middle line is at 100 + 25 = 125.
    EXPECT_EQ(kHostedRed, Pixel(125, 10));
    EXPECT_EQ(kHostedWhite, Pixel(124, 10));
}

TEST_F(CSkinWidgetsHosted, Rulers_TakeTheirOrientationAndFollowTheirAxis)
{
    CParamInfo& info = m_Info;
    CParamInfo& other = m_Other;
    CCaptureCurve& curve = m_Curve;
    SetUpCurve(curve, SCurveSetup());

    auto* ruler = new CGUIRuler(info);
    auto* xScale = new CGUIXCurveRuler(curve);
    auto* yScale = new CGUIYCurveRuler(curve);
    // The orientation comes from the class alone, as nothing has set it since construction.
    EXPECT_EQ(CGUIRulerGraphics::Horizontal, ruler->GetRulerGraphics().GetOrientation());
    EXPECT_EQ(CGUIRulerGraphics::Horizontal, xScale->GetRulerGraphics().GetOrientation());
    EXPECT_EQ(CGUIRulerGraphics::Vertical, yScale->GetRulerGraphics().GetOrientation());
    // The casts give the list one element type, which the loop needs to deduce it from three
    // different classes.
    for (Zolva::GUI::CLightWidget* widget : {static_cast<Zolva::GUI::CLightWidget*>(ruler),
                                             static_cast<Zolva::GUI::CLightWidget*>(xScale),
                                             static_cast<Zolva::GUI::CLightWidget*>(yScale)})
    {
        EXPECT_FALSE(widget->IsMouseSensitive());
        m_pRoot->AddChild(widget, true);
    }

    ruler->SetSize(C2DSize(100, 20));
    ruler->GetRulerGraphics().SetColor(CRGBColor(255, 0, 0));
    ruler->GetRulerGraphics().SetCentered(false);
    Display();
    // Any painted pixel in the left 10 columns will do, so the test does not depend on the exact
    // place of the ruler's marks.
    bool painted = false;
    for (int y = 0; y < 20 && !painted; ++y)
        for (int x = 0; x < 10 && !painted; ++x)
            painted = Pixel(x, y) != kHostedWhite;
    EXPECT_TRUE(painted);

    // Binding another descriptor redraws with its steps.
    CRedrawCounter redraws;
    // The counter is local to this test while the ruler lives until tear-down, so it has to be
    // removed from the event before the test returns.
    ruler->GetRulerGraphics().GetRedrawEvent().AddListener(redraws);
    ruler->GetAxisConnection().Connect(other);
    // One redraw is the minimum; rebinding may ask for more without failing.
    EXPECT_GE(redraws.m_Count, 1);
    EXPECT_EQ(&other, ruler->GetAxisConfig().GetParamInfo());
    ruler->GetAxisConnection().Connect(info);
    EXPECT_EQ(&info, ruler->GetAxisConfig().GetParamInfo());
    ruler->GetRulerGraphics().GetRedrawEvent().RemoveListener(&redraws);
}
