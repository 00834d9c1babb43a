/*
 * Checks a native check box that mirrors a parameter: the mark is on above half of the range, and
 * a click writes the opposite end of the range inside one capture gesture. The fixture connects
 * one box to m_Param, whose begin, set and end events land in m_Log. Each test moves the parameter
 * or clicks the box, then compares the mark, the value or that log. ConfigureParam empties the
 * log, so the entries compared are the test's own.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"

#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"

#include <memory>

namespace {

using Zolva::DataModel::GUIWidgets::CGUISysParamCheckBox;
using namespace SystemWidgetsTest;

class CGUISysParamCheckBoxTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
        m_Box.reset(new CGUISysParamCheckBox(m_Param));
        ASSERT_TRUE(m_Box->CreateOn(m_Root));
    }
    void TearDown() override
    {
        // The box goes before the base fixture is torn down, so it does not outlast the setting it
        // was created in.
        m_Box.reset();
        CSystemWidgetsFixture::TearDown();
    }

    std::unique_ptr<CGUISysParamCheckBox> m_Box;
};

TEST_F(CGUISysParamCheckBoxTest, TheMarkIsOnOnlyAboveTheMiddlePosition)
{
    EXPECT_EQ(18, m_Box->GetSize().GetWidth());
    EXPECT_EQ(18, m_Box->GetSize().GetHeight());
    const struct
    {
        double value;
        bool on;
    } cases[] = {{0.0, false}, {0.5, false}, {0.5001, true}, {1.0, true}, {0.25, false}, {0.75, true}};
    for (const auto& c : cases)
    {
        m_Param.SetValue(c.value);
        EXPECT_EQ(c.on, m_Box->GetCheck()) << c.value;
    }
    // Following the parameter writes nothing and makes no gesture: the log holds only the test's own writes.
    for (const std::string& entry : m_Log)
        EXPECT_EQ(0u, entry.find("set ")) << entry;
    // The first case sets 0.0 over 0.0 and still counts: the set event reports a write even when
    // the value stays the same.
    EXPECT_EQ(6u, m_Log.size());
}

TEST_F(CGUISysParamCheckBoxTest, CreatingTheNativeBoxShowsTheParameter)
{
    m_Param.SetValue(1.0);
    CGUISysParamCheckBox late(m_Param);
    EXPECT_FALSE(late.GetCheck()); // no native box yet
    ASSERT_TRUE(late.CreateOn(m_Root));
    EXPECT_TRUE(late.GetCheck());
}

TEST_F(CGUISysParamCheckBoxTest, AClickWritesTheCurrentPositionThenTheMarkInsideOneGesture)
{
    ConfigureParam(Zolva::DataModel::Objects::ParamTypeBoolean, 0.0, 1.0, 0.0);
    ASSERT_FALSE(m_Box->GetCheck());
    m_Box->Click();
    EXPECT_EQ((std::vector<std::string>{"begin", "set 0", "set 1", "end"}), m_Log);
    EXPECT_TRUE(m_Box->GetCheck());
    m_Log.clear();
    m_Box->Click();
    EXPECT_EQ((std::vector<std::string>{"begin", "set 1", "set 0", "end"}), m_Log);
    EXPECT_FALSE(m_Box->GetCheck());
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CGUISysParamCheckBoxTest, WhileTheControlIsDisabledAClickOnlyTogglesTheMarkUntilTheNextRepaint)
{
    m_Box->GetParamControl().SetEnabled(false);
    m_Box->Click();
    EXPECT_TRUE(m_Box->GetCheck());
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    // The repaint reads the parameter again. It is still 0.0, so the mark set by the click is
    // dropped.
    m_Box->Invalidate();
    EXPECT_FALSE(m_Box->GetCheck());
}

TEST_F(CGUISysParamCheckBoxTest, ConnectingAnotherParameterShowsItAndStopsFollowingTheFirst)
{
    CCaptureParam other;
    other.GetParamInfo().SetMax(1.0);
    other.SetValue(1.0);
    m_Box->GetParamControl().Connect(other);
    EXPECT_TRUE(m_Box->GetCheck());
    m_Param.SetValue(0.0);
    EXPECT_TRUE(m_Box->GetCheck());
    // The local parameter dies at the end of this test but the box lives until TearDown, so it
    // must be connected back first.
    m_Box->GetParamControl().Connect(m_Param);
}

} // namespace
