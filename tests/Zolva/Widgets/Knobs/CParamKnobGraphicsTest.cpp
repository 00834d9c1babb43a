// The knob drawer on its own: strips laid either way fitted to one frame, the frame and strip it follows, the
// redraws it passes on, and the slots it ignores.

#include "Zolva/Widgets/Knobs/CParamKnobGraphics.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Zolva::Core::C2DSize;
using namespace Zolva::DataModel::GUIWidgets;

// Drives a knob drawer without a window, through the two values it watches: a control over a real
// parameter from 0 to 1, and a state value. The control's position picks the frame inside a strip
// and the state picks the strip, while the drawer's image count goes back to the control as its
// number of positions. The tests read the outcome from the strip drawer and count redraws through
// a listener joined in SetUp.
class CParamKnobGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Param.GetParamInfo().SetType(Zolva::DataModel::Objects::ParamTypeReal);
        m_Param.GetParamInfo().SetMax(1.0);
        m_Param.GetParamInfo().SetMin(0.0);
        m_Drawer.GetRedrawEvent().AddListener(m_Redraws);
    }
    // m_Redraws is declared last and so destroyed before m_Drawer; it has to leave the event while
    // both still exist.
    void TearDown() override { m_Drawer.GetRedrawEvent().RemoveListener(&m_Redraws); }

    Zolva::DataModel::Objects::CCaptureParam m_Param;
    Zolva::DataModel::Controls::CParamControl m_Control{m_Param};
    Zolva::Core::TValue<PushableWidget::EStateValue, Zolva::Core::CEventProvider> m_State{PushableWidget::StateNormal};
    CParamKnobGraphics m_Drawer{m_Control, m_State};
    GUIWidgetsTest::CRedrawCounter m_Redraws;
};

TEST_F(CParamKnobGraphicsTest, FitSize_IsOneFrameOfTheLargestStripAlongItsAxis)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> vertical(GraphicsTest::NewImage(20, 60, 0xFF0000FFu));
    std::unique_ptr<Zolva::Graphics::ISharedImage> horizontal(GraphicsTest::NewImage(90, 30, 0xFF0000FFu));
    m_Drawer.SetImagesCount(3);
    EXPECT_TRUE(m_Drawer.IsVerticalStrip());
    m_Drawer.SetImage(PushableWidget::StateNormal, *vertical, nullptr);
    m_Drawer.FitSize();
    EXPECT_EQ(C2DSize(20, 20), m_Drawer.GetSize());
    EXPECT_EQ(C2DSize(20, 20), m_Drawer.GetStripDrawer().GetSize());
    m_Drawer.SetImage(PushableWidget::StateNormal, *horizontal, nullptr);
    // Cleared after the picture change, so that only the change of axis is counted; the second,
    // equal call must add nothing.
    m_Redraws.m_Count = 0;
    m_Drawer.SetVerticalStrip(false);
    m_Drawer.SetVerticalStrip(false);
    EXPECT_EQ(1, m_Redraws.m_Count);
    // The strip is now 90 x 30 and read side by side: 90 / 3 = 30 wide, at its full height of 30.
    m_Drawer.FitSize();
    EXPECT_EQ(C2DSize(30, 30), m_Drawer.GetSize());
    // Slots outside the five looks are ignored.
    m_Drawer.SetImage(-1, *vertical, nullptr);
    m_Drawer.SetAlphaImage(PushableWidget::StateCount, *vertical, nullptr, 255);
    EXPECT_EQ(PushableWidget::StateCount, m_Drawer.GetStripDrawer().GetCatalog().GetCount());
}

TEST_F(CParamKnobGraphicsTest, FrameAndStrip_FollowThePositionAndTheLookWithOneRedrawEach)
{
    m_Drawer.SetImagesCount(5);
    EXPECT_EQ(5, m_Control.GetPositionsCount());
    EXPECT_EQ(5, m_Drawer.GetStripDrawer().GetFrameCount());
    m_Redraws.m_Count = 0;
    m_Control.SetNormalizedValue(0.75);
    // Five positions lie 0.25 apart, so 0.75 is step 3 of 0 to 4.
    EXPECT_EQ(3, m_Drawer.GetStripDrawer().GetFrameIndex());
    EXPECT_EQ(1, m_Redraws.m_Count);
    m_State.SetValue(PushableWidget::StatePushed);
    EXPECT_EQ(PushableWidget::StatePushed, m_Drawer.GetStripDrawer().GetImageIndex());
    m_Control.SetReverse(true);
    // Reversed, 0.75 counts as 1 - 0.75 = 0.25, which is step 1.
    EXPECT_EQ(1, m_Drawer.GetStripDrawer().GetFrameIndex());
    // Fewer frames: the frame of the position is recomputed at once (0.25 reversed, now on three positions).
    m_Drawer.SetImagesCount(3);
    // 0.25 * 2 = 0.5 rounds up to step 1 of 2.
    EXPECT_DOUBLE_EQ(0.5, m_Control.GetPosition());
    EXPECT_EQ(1, m_Drawer.GetStripDrawer().GetFrameIndex());
    m_Drawer.SetImagesCount(2);
    // On two positions 0.25 * 1 rounds down to step 0.
    EXPECT_EQ(0, m_Drawer.GetStripDrawer().GetFrameIndex());
}

} // namespace
