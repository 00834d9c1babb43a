/*
 * Checks a native text field that shows a parameter's value as text and turns typed text back into
 * a value. The first change of the text begins a capture gesture, and the end of the edit writes
 * the value, limited to the range, and ends the gesture; with notification on change, values are
 * written during typing as well. The fixture focuses one box in a range of -10 to 10 with the
 * value 2. Tests type into it and compare the field, the parameter and m_Log.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"

#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"

#include <memory>

namespace {

using Zolva::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using namespace SystemWidgetsTest;

class CGUISysParamTextEditBoxTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, -10.0, 10.0, 2.0);
        m_Box.reset(new CGUISysParamTextEditBox(m_Param));
        ASSERT_TRUE(m_Box->CreateOn(m_Root));
        // Typed text goes to the focused field, so without this the tests would type into nothing.
        m_Box->SetFocus(true);
    }
    void TearDown() override
    {
        m_Box.reset();
        CSystemWidgetsFixture::TearDown();
    }
    // The text the box's text control gives the value (the parameter's own text and unit).
    std::string TextOf(double value)
    {
        // A parameter of its own gives the expected text, so neither the value under test nor its
        // log is disturbed.
        CCaptureParam copy;
        copy.GetParamInfo().SetType(Zolva::DataModel::Objects::ParamTypeReal);
        copy.GetParamInfo().SetMax(10.0);
        copy.GetParamInfo().SetMin(-10.0);
        copy.SetValue(value);
        CGUISysParamTextEditBox box(copy);
        return box.GetParamTextControl().GetValue();
    }
    std::string Field() { return m_Box->GetText() ? m_Box->GetText() : "(none)"; }

    std::unique_ptr<CGUISysParamTextEditBox> m_Box;
};

TEST_F(CGUISysParamTextEditBoxTest, ShowsTheValuesTextAndWritesOnceTheEditEnds)
{
    EXPECT_EQ(75, m_Box->GetSize().GetWidth());
    EXPECT_EQ(23, m_Box->GetSize().GetHeight());
    EXPECT_EQ(TextOf(2.0), Field());
    m_Box->SelectAllText();
    ASSERT_TRUE(CocoaStandInTypeText("7.5"));
    EXPECT_EQ("7.5", Field());
    // Typing has begun the gesture but written nothing: 7.5 exists only in the field until the
    // edit ends.
    EXPECT_EQ((std::vector<std::string>{"begin"}), m_Log);
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 7.5", "end"}), m_Log);
    EXPECT_EQ(TextOf(7.5), Field());
    // Out of range: limited to the range.
    m_Log.clear();
    m_Box->SetFocus(true);
    m_Box->SelectAllText();
    ASSERT_TRUE(CocoaStandInTypeText("25"));
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 10", "end"}), m_Log);
    EXPECT_EQ(TextOf(10.0), Field());
}

TEST_F(CGUISysParamTextEditBoxTest, TextThatFormsNoNumberKeepsTheValueAndShowsItsTextAgain)
{
    m_Box->SelectAllText();
    ASSERT_TRUE(CocoaStandInTypeText("abc"));
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ(2.0, m_Param.GetValue());
    EXPECT_EQ(TextOf(2.0), Field());
    // The gesture of the edit, and no write: a typing slip is no error.
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CGUISysParamTextEditBoxTest, AnEditThatChangesNothingWritesNothingAndBeginsNoGesture)
{
    ASSERT_TRUE(CocoaStandInTypeText(""));
    ASSERT_TRUE(CocoaStandInEndEditing());
    // The box has had the focus since SetUp, so the focus alone does not begin a gesture.
    EXPECT_TRUE(m_Log.empty());
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ(TextOf(2.0), Field());
}

TEST_F(CGUISysParamTextEditBoxTest, WithNotificationOnChangeEachParsedKeystrokeIsAppliedAndTheFieldKeepsTheTyping)
{
    m_Box->SetNotifyOnTextChange(true);
    m_Box->SelectAllText();
    // Partial input stays in the field while the user types.
    const struct
    {
        // The text typed in this step, then the whole field and the parameter's value after it.
        const char* key;
        const char* field;
        double value;
    } steps[] = {{"-", "-", 2.0}, {"1", "-1", -1.0}, {".", "-1.", -1.0}, {"5", "-1.5", -1.5}, {"x", "-1.5x", -1.5}};
    // A lone "-" is no number, so the value stays 2. The 1 makes it -1, the point leaves it there,
    // the 5 makes it -1.5, and the x changes the field but not the value.
    for (const auto& step : steps)
    {
        ASSERT_TRUE(CocoaStandInTypeText(step.key));
        EXPECT_EQ(step.field, Field()) << step.key;
        EXPECT_EQ(step.value, m_Param.GetValue()) << step.key;
        EXPECT_TRUE(m_Param.IsCaptured()) << step.key;
    }
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ(-1.5, m_Param.GetValue());
    // Ending the edit replaces the typed "-1.5x" with the value's own text.
    EXPECT_EQ(TextOf(-1.5), Field());
    // Only the ends are compared, so the number of writes between them is not fixed by this test.
    EXPECT_EQ("begin", m_Log.front());
    EXPECT_EQ("end", m_Log.back());
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CGUISysParamTextEditBoxTest, AChangeOfTheParameterShowsInTheFieldAndReturnIsReported)
{
    m_Param.SetValue(-3.0);
    EXPECT_EQ(TextOf(-3.0), Field());
    int returns = 0;
    ZolvaTest::CFunctionCommand count([&] { ++returns; });
    m_Box->GetReturnKeyEvent().AddListener(count);
    Key(m_Window, NSKeyDown, "\r");
    Key(m_Window, NSKeyUp, "\r");
    EXPECT_EQ(1, returns);
    // The command is a local and the box lives until TearDown, so the listener must be taken off
    // before it dies.
    m_Box->GetReturnKeyEvent().RemoveListener(&count);
}

TEST_F(CGUISysParamTextEditBoxTest, TheTextControlOutlivesTheFieldAndEndsAGestureLeftOpen)
{
    m_Box->SelectAllText();
    ASSERT_TRUE(CocoaStandInTypeText("4"));
    ASSERT_TRUE(m_Param.IsCaptured());
    // Deleting the box in the middle of an edit ends the gesture but drops the typed 4: the log
    // has no set entry.
    m_Box.reset();
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    m_Param.SetValue(1.0); // nothing of the box listens any more
}

} // namespace
