/*
 * Checks the figure that two curves form when one gives x, the other gives y, and their common
 * parameter t runs along the depth. SetUpXYZCurve gives both curves linear functions whose points
 * can be worked out by hand, Draw captures what the object sends to OpenGL, and OfKind separates
 * the lines of the figure from the polygons of the ribbon that joins it to the rest line.
 * Positions come back unscaled, so the expected numbers are plain axis values.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/GUI/OpenGL/C3DXYZCurves.h"

#include "GLContextFixture.h"
#include "ObjectFeedback.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <cmath>
#include <functional>
#include <set>
#include <tuple>

namespace {

using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::C3DXYZCurves;
using Zolva::DataModel::Objects::CCaptureCurve;
using OpenGLTest::SFeedbackPrimitive;
using OpenGLTest::SFeedbackVertex;

// y = slope x + offset over x and y axes 0..1, with the y axis's default value.
void SetUpXYZCurve(CCaptureCurve& curve, double slope, double offset, double yDefault)
{
    curve.GetCurveInfo().GetXParamInfo().SetMax(1.0);
    curve.GetCurveInfo().GetYParamInfo().SetMax(1.0);
    curve.GetCurveInfo().GetYParamInfo().SetDefaultValue(yDefault);
    curve.SetValue(ZolvaTest::CLinearFunction(slope, offset));
}

// Thousandths as whole numbers, so 0.75 becomes 750. This rounds away float noise, and the tuples
// compare exactly and have the order that a std::set needs.
std::tuple<long, long, long> Rounded(const SFeedbackVertex& vertex)
{
    return std::make_tuple(std::lround(vertex.m_Position[0] * 1000), std::lround(vertex.m_Position[1] * 1000),
                           std::lround(vertex.m_Position[2] * 1000));
}

class C3DXYZCurvesTest : public OpenGLTest::CGLContextFixture
{
protected:
    // The capacity counts floats, not vertices. Feedback mode writes 15 of them for a line (a
    // token and two vertices of 7) and 30 for a quad (a token, a corner count and four vertices).
    std::vector<SFeedbackPrimitive> Draw(C3DXYZCurves& curves, size_t capacity = 1u << 20)
    {
        // Scaled by half: the figure's depth reaches 1, the edge of the view volume.
        return OpenGLTest::CaptureFeedback([&] { curves.DrawContent(); }, 0.5f, capacity);
    }
    // Keeps the drawing order, so the first line returned is the first segment sent.
    static std::vector<SFeedbackPrimitive> OfKind(const std::vector<SFeedbackPrimitive>& drawn,
                                                  SFeedbackPrimitive::EKind kind)
    {
        std::vector<SFeedbackPrimitive> selected;
        for (const SFeedbackPrimitive& primitive : drawn)
            if (primitive.m_Kind == kind)
                selected.push_back(primitive);
        return selected;
    }

    // The curves live in the fixture, so they outlive the C3DXYZCurves that a test makes from them
    // as a local variable.
    CCaptureCurve m_X;
    CCaptureCurve m_Y;
};

} // namespace

TEST_F(C3DXYZCurvesTest, PositionsCountTwoDrawsOneSegmentAndOneRibbonQuadAtHalfTheOpacity)
{
    // x(t) = t, y(t) = 0.5 t + 0.25; both rest at 0.
    SetUpXYZCurve(m_X, 1.0, 0.0, 0.0);
    SetUpXYZCurve(m_Y, 0.5, 0.25, 0.0);
    C3DXYZCurves curves(m_X, m_Y);
    EXPECT_EQ(1024, curves.GetPositionsCount());
    EXPECT_EQ(CRGBColor(0, 0, 0), curves.GetColor());
    // Two positions sample t = 0 and t = 1, which gives the points (0, 0.25, 0) and (1, 0.75, 1).
    curves.SetPositionsCount(2);
    curves.SetColor(CRGBColor(255, 0, 0));
    curves.SetOpacity(0.8f);
    const std::vector<SFeedbackPrimitive> drawn = Draw(curves);

    const std::vector<SFeedbackPrimitive> lines = OfKind(drawn, SFeedbackPrimitive::Line);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(std::make_tuple(0L, 250L, 0L), Rounded(lines[0].m_Vertices[0]));
    EXPECT_EQ(std::make_tuple(1000L, 750L, 1000L), Rounded(lines[0].m_Vertices[1]));
    for (const SFeedbackVertex& vertex : lines[0].m_Vertices)
    {
        // The colour's 255 arrives as 1.0, and the line carries the full opacity of 0.8; the
        // ribbon below must have half of it, 0.4.
        EXPECT_NEAR(1.0f, vertex.m_Color[0], 1e-6f);
        EXPECT_NEAR(0.0f, vertex.m_Color[1], 1e-6f);
        EXPECT_NEAR(0.8f, vertex.m_Color[3], 1e-6f);
    }

    // One quad (OpenGL may hand it back as two triangles): base 0, vertex 0, vertex 1, base 1.
    const std::vector<SFeedbackPrimitive> ribbon = OfKind(drawn, SFeedbackPrimitive::Polygon);
    ASSERT_GE(ribbon.size(), 1u);
    ASSERT_LE(ribbon.size(), 2u);
    // A set, because two triangles repeat two corners of the quad: six vertices still leave four
    // different entries, in whatever order they come.
    std::set<std::tuple<long, long, long>> corners;
    for (const SFeedbackPrimitive& polygon : ribbon)
        for (const SFeedbackVertex& vertex : polygon.m_Vertices)
        {
            corners.insert(Rounded(vertex));
            EXPECT_NEAR(0.4f, vertex.m_Color[3], 1e-6f);
        }
    // The base corners stand at the default values x = 0 and y = 0 and take the depth of the
    // vertex they belong to, 0 or 1.
    EXPECT_EQ((std::set<std::tuple<long, long, long>>{
                  {0, 0, 0}, {0, 250, 0}, {1000, 750, 1000}, {0, 0, 1000}}),
              corners);
}

TEST_F(C3DXYZCurvesTest, IdenticalCurvesRestingAtTheMiddleDrawOnThePlaneXEqualsYWithARibbonToTheMiddleLine)
{
    SetUpXYZCurve(m_X, 1.0, 0.0, 0.5);
    SetUpXYZCurve(m_Y, 1.0, 0.0, 0.5);
    C3DXYZCurves curves(m_X, m_Y);
    // Five positions, t = 0, 0.25, 0.5, 0.75 and 1, are joined by four segments.
    curves.SetPositionsCount(5);
    const std::vector<SFeedbackPrimitive> drawn = Draw(curves);
    const std::vector<SFeedbackPrimitive> lines = OfKind(drawn, SFeedbackPrimitive::Line);
    ASSERT_EQ(4u, lines.size());
    for (const SFeedbackPrimitive& line : lines)
        for (const SFeedbackVertex& vertex : line.m_Vertices)
        {
            EXPECT_NEAR(vertex.m_Position[0], vertex.m_Position[1], 1e-5f);
            EXPECT_NEAR(vertex.m_Position[0], vertex.m_Position[2], 1e-5f) << "depth t = x here";
        }
    // Every ribbon corner lies on the figure or on the line x = y = 0.5.
    const std::vector<SFeedbackPrimitive> ribbon = OfKind(drawn, SFeedbackPrimitive::Polygon);
    ASSERT_FALSE(ribbon.empty());
    int onBase = 0;
    for (const SFeedbackPrimitive& polygon : ribbon)
        for (const SFeedbackVertex& vertex : polygon.m_Vertices)
        {
            // Depth is left out, since the rest line runs along it. The figure crosses that line
            // at t = 0.5, so its vertex there counts as a base corner too.
            const bool base = std::fabs(vertex.m_Position[0] - 0.5f) < 1e-5f &&
                              std::fabs(vertex.m_Position[1] - 0.5f) < 1e-5f;
            onBase += base;
            EXPECT_TRUE(base || std::fabs(vertex.m_Position[0] - vertex.m_Position[2]) < 1e-5f);
        }
    EXPECT_GT(onBase, 0);
}

TEST_F(C3DXYZCurvesTest, CountsBelowTwoDrawNothing)
{
    SetUpXYZCurve(m_X, 1.0, 0.0, 0.0);
    SetUpXYZCurve(m_Y, 1.0, 0.0, 0.0);
    C3DXYZCurves curves(m_X, m_Y);
    // A segment needs two positions, so one draws as little as none. The getter must still return
    // the value as it was set, even a negative one.
    for (int count : {1, 0, -5})
    {
        curves.SetPositionsCount(count);
        EXPECT_EQ(count, curves.GetPositionsCount());
        EXPECT_TRUE(Draw(curves).empty()) << count;
    }
}

TEST_F(C3DXYZCurvesTest, ALargeCountIsKeptButDrawnWithAtMostTheLimitAndReportedOnce)
{
    SetUpXYZCurve(m_X, 1.0, 0.0, 0.0);
    SetUpXYZCurve(m_Y, 0.5, 0.0, 0.0);
    Zolva::CoreUtilities::CMemMessageLog log;
    C3DXYZCurves curves(m_X, m_Y);
    curves.SetMessageLog(&log);
    curves.SetPositionsCount(1000000);
    EXPECT_EQ(1000000, curves.GetPositionsCount());
    // At about 45 floats for a segment with its quad, the default capacity would hold some 23,000
    // segments. The larger buffer leaves room for the limit; an overflow would make glRenderMode
    // return a negative count.
    const std::vector<SFeedbackPrimitive> drawn = Draw(curves, 1u << 23);
    EXPECT_EQ(size_t(C3DXYZCurves::kMaxVertices - 1), OfKind(drawn, SFeedbackPrimitive::Line).size());
    // This drawing exceeds the limit again, yet the counts below must stay at one, or a repeated
    // repaint would fill the log.
    Draw(curves, 1u << 23);
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
    EXPECT_EQ(1, log.GetMessageCount());
}

TEST_F(C3DXYZCurvesTest, ChangesOfTheSettingsAndOfEitherCurveInvalidateTheObject)
{
    SetUpXYZCurve(m_X, 1.0, 0.0, 0.0);
    SetUpXYZCurve(m_Y, 1.0, 0.0, 0.0);
    C3DXYZCurves curves(m_X, m_Y);
    ZolvaTest::CCountingListener changed(curves.GetChangedEvent());
    // The cases run in order on one object: "same colour" and "same count" stay silent because the
    // case before each has just stored that value.
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool notifies;
    } cases[] = {
        {"colour", [&] { curves.SetColor(CRGBColor(1, 2, 3)); }, true},
        {"same colour", [&] { curves.SetColor(CRGBColor(1, 2, 3)); }, false},
        {"count", [&] { curves.SetPositionsCount(16); }, true},
        {"same count", [&] { curves.SetPositionsCount(16); }, false},
        {"x curve", [&] { m_X.SetValue(ZolvaTest::CLinearFunction(0.5)); }, true},
        {"y curve", [&] { m_Y.SetValue(ZolvaTest::CLinearFunction(0.5)); }, true},
        {"y curve's axis", [&] { curves.GetYCurveViewer().GetXAxisConfig().SetZoom(2.0); }, true},
    };
    for (const auto& c : cases)
    {
        changed.Reset();
        c.change();
        if (c.notifies)
        {
            // One change may notify more than once, so the test asks for at least one
            // notification; for an unchanged value it asks for exactly none.
            EXPECT_GE(changed.Count(), 1) << c.name;
        }
        else
        {
            EXPECT_EQ(0, changed.Count()) << c.name;
        }
    }
}
