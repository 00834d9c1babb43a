#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/GUI/OpenGL/C3DGrid.h"

#include "GLContextFixture.h"

#include <cmath>
#include <set>

namespace {

using Zolva::DataModel::Objects::CParamInfo;
using Zolva::GUI::OpenGL::C3DGrid;

class C3DGridTest : public OpenGLTest::CGLContextFixture
{
protected:
    // Real parameters over [0, 1]; x defaults to 0.5, y to 0.2, z to 0.
    CParamInfo m_X{2, 0, 1, 0.5, "x", nullptr, nullptr};
    CParamInfo m_Y{2, 0, 1, 0.2, "y", nullptr, nullptr};
    CParamInfo m_Z{2, 0, 1, 0.0, "z", nullptr, nullptr};

    std::vector<SLine> Draw(C3DGrid& grid)
    {
        return CaptureLines([&] { grid.DrawContent(); });
    }

    // The coordinate that stays the same along the lines running along one axis through the given point of
    // the other two; each line is checked to span the unit range along its axis.
    static std::set<long> Steps(const std::vector<SLine>& lines, int along, int varying, int fixed, float fixedAt)
    {
        std::set<long> steps;
        for (const SLine& line : lines)
        {
            if (line.m_From[along] == line.m_To[along] || std::fabs(line.m_From[fixed] - fixedAt) > 1e-5f)
                continue;
            EXPECT_NEAR(0.0f, std::fmin(line.m_From[along], line.m_To[along]), 1e-5f);
            EXPECT_NEAR(1.0f, std::fmax(line.m_From[along], line.m_To[along]), 1e-5f);
            steps.insert(std::lround(line.m_From[varying] * 1000));
        }
        return steps;
    }
};

TEST_F(C3DGridTest, AxesWithoutStepsDrawLinesATenthApartThroughTheDefaults)
{
    C3DGrid grid(m_X, m_Y, m_Z);
    const std::vector<SLine> lines = Draw(grid);
    // 11 steps per axis, two lines per step.
    EXPECT_EQ(66u, lines.size());
    const std::set<long> tenths = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    // Lines along y in the plane z = 0 (z's default) and lines along x in the same plane.
    EXPECT_EQ(tenths, Steps(lines, 1, 0, 2, 0.0f));
    EXPECT_EQ(tenths, Steps(lines, 0, 1, 2, 0.0f));
    // Lines along z in the plane y = 0.2 and along x in the plane y = 0.2 (x steps and z steps).
    EXPECT_EQ(tenths, Steps(lines, 2, 0, 1, 0.2f));
    EXPECT_EQ(tenths, Steps(lines, 0, 2, 1, 0.2f));
}

TEST_F(C3DGridTest, StepCountsOfTheAxesSetTheLines)
{
    struct SCase
    {
        int m_Steps[3];
        size_t m_Lines;
    };
    const SCase cases[] = {
        {{1, -1, -1}, 0},   // an axis of one step: no grid at all
        {{-1, -1, 1}, 0},
        {{3, -1, -1}, 6 + 22 + 22}, // x at 0, 0.5, 1
        {{2, -1, -1}, 4 + 22 + 22}, // x's default snaps to its step at 1: x at 1 and 0
    };
    for (const SCase& c : cases)
    {
        C3DGrid grid(m_X, m_Y, m_Z);
        for (int axis = 0; axis < 3; ++axis)
            grid.GetConfig(axis).SetPositionsCount(c.m_Steps[axis]);
        EXPECT_EQ(c.m_Lines, Draw(grid).size()) << c.m_Steps[0] << "," << c.m_Steps[1] << "," << c.m_Steps[2];
    }
}

TEST_F(C3DGridTest, ColourAndOpacityColourTheLines)
{
    C3DGrid grid(m_X, m_Y, m_Z);
    Draw(grid);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(225.0f / 255.0f, colour[0]);
    EXPECT_FLOAT_EQ(1.0f, colour[3]);
    grid.SetColor(255, 0, 51);
    grid.SetOpacity(0.5f);
    Draw(grid);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(1.0f, colour[0]);
    EXPECT_FLOAT_EQ(0.0f, colour[1]);
    EXPECT_FLOAT_EQ(0.2f, colour[2]);
    EXPECT_FLOAT_EQ(0.5f, colour[3]);
}

TEST_F(C3DGridTest, ColourAndConfigurationChangesNotifyWhileVisible)
{
    C3DGrid grid(m_X, m_Y, m_Z);
    struct SCounter : Zolva::Core::ICommand
    {
        void Execute() override { ++m_Count; }
        int m_Count = 0;
    } changed;
    grid.GetChangedEvent().AddListener(changed);
    grid.SetColor(225, 225, 225);
    EXPECT_EQ(0, changed.m_Count);
    grid.SetColor(1, 2, 3);
    EXPECT_EQ(1, changed.m_Count);
    grid.GetConfig(1).SetPositionsCount(5);
    EXPECT_EQ(2, changed.m_Count);
    grid.SetVisible(false);
    EXPECT_EQ(3, changed.m_Count);
    grid.SetColor(4, 5, 6);
    grid.GetConfig(2).SetPositionsCount(7);
    EXPECT_EQ(3, changed.m_Count);
    grid.GetChangedEvent().RemoveListener(&changed);
}

} // namespace
