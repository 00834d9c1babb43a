// The control group keeps its order in every operation and brackets resets as the mouse controls need them: one
// gesture around all resets for a reset click, a gesture per control left open for the right button.

#include "Zolva/Widgets/CParamControlGroup.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Zolva::DataModel::Controls::CParamControl;
using Zolva::DataModel::GUIWidgets::CParamControlGroup;

// Two parameters write their begin, set and end events into one shared log, so a single string
// shows the order across both controls.
class CParamControlGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (ZolvaTest::CCountingCaptureParam* param : {&m_A, &m_B})
        {
            // The value 0.5 lies away from the default 0, so a reset is a real change that can be
            // seen in the value.
            param->GetParamInfo().SetMax(1.0);
            param->GetParamInfo().SetDefaultValue(0.0);
            param->SetValue(0.5);
        }
        m_ControlA.Connect(m_A);
        m_ControlB.Connect(m_B);
        m_Log.Watch(m_A.GetBeginCaptureEvent(), "a-begin");
        m_Log.Watch(m_A.GetValueSetEvent(), "a-set");
        m_Log.Watch(m_A.GetEndCaptureEvent(), "a-end");
        m_Log.Watch(m_B.GetBeginCaptureEvent(), "b-begin");
        m_Log.Watch(m_B.GetValueSetEvent(), "b-set");
        m_Log.Watch(m_B.GetEndCaptureEvent(), "b-end");
    }

    // The parameters come before the controls because the controls' initialisers take them; they
    // also outlive the controls.
    ZolvaTest::CCountingCaptureParam m_A;
    ZolvaTest::CCountingCaptureParam m_B;
    CParamControl m_ControlA{m_A};
    CParamControl m_ControlB{m_B};
    ZolvaTest::CEventLog m_Log;
};

TEST_F(CParamControlGroupTest, OperationsFollowTheGroupOrderAndBracketResets)
{
    const struct
    {
        const char* name;
        std::function<void(const CParamControlGroup&)> operation;
        const char* expected;
    } cases[] = {
        {"reset in one gesture", [](const CParamControlGroup& g) { g.ResetInGesture(); },
         "b-begin a-begin b-set a-set b-end a-end "},
        {"begin and reset each, then end",
         [](const CParamControlGroup& g) {
             // This call leaves both gestures open, so EndCaptures has to follow to close them,
             // again in group order.
             g.BeginAndResetEach();
             g.EndCaptures();
         },
         "b-begin b-set a-begin a-set b-end a-end "},
        {"resets without a gesture", [](const CParamControlGroup& g) { g.ResetToDefaults(); }, "b-set a-set "},
    };
    for (const auto& c : cases)
    {
        m_A.SetValue(0.5);
        m_B.SetValue(0.5);
        // Setting the start values logs set events as well; taking the log here discards them, so
        // that it holds the operation's events alone.
        m_Log.Take();
        // B stands before A, the reverse of the order in the fixture, so the expected strings can
        // only come from the group's own list.
        const CParamControlGroup group({&m_ControlB, &m_ControlA});
        c.operation(group);
        EXPECT_EQ(c.expected, m_Log.Take()) << c.name;
        EXPECT_EQ(0.0, m_A.GetValue()) << c.name;
        EXPECT_EQ(0.0, m_B.GetValue()) << c.name;
        EXPECT_TRUE(m_A.IsBalanced() && m_B.IsBalanced()) << c.name;
    }
}

TEST_F(CParamControlGroupTest, FineModesAreSetOnEveryControl)
{
    const CParamControlGroup group({&m_ControlA, &m_ControlB});
    // True comes first, so the second pass shows that a mode already set is also cleared on both
    // controls.
    for (bool fine : {true, false})
    {
        group.SetFineModes(fine);
        EXPECT_EQ(fine, m_ControlA.IsFineMode());
        EXPECT_EQ(fine, m_ControlB.IsFineMode());
    }
}

} // namespace
