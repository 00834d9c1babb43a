/*
 * Checks a native text field tied to a string object. By default each keystroke writes the whole
 * text to the string, inside a gesture that runs from the first change to the end of the edit;
 * with notification on change turned off, the text is written once when the edit ends. The fixture
 * focuses one box on m_String, which holds "start", and m_Log records the gestures and writes.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"

#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"

#include <memory>

namespace {

using Zolva::DataModel::GUIWidgets::CGUISysStringEditBox;
namespace SkinWidget = Zolva::DataModel::GUIWidgets::SkinWidget;
using namespace SystemWidgetsTest;

class CGUISysStringEditBoxTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        m_Log.clear();
        m_Box.reset(new CGUISysStringEditBox(m_String));
        ASSERT_TRUE(m_Box->CreateOn(m_Root));
        m_Box->SetFocus(true);
    }
    void TearDown() override
    {
        m_Box.reset();
        CSystemWidgetsFixture::TearDown();
    }
    std::string Field() { return m_Box->GetText() ? m_Box->GetText() : "(none)"; }

    std::unique_ptr<CGUISysStringEditBox> m_Box;
};

TEST_F(CGUISysStringEditBoxTest, EveryKeystrokeWritesTheStringAndDeletingAllTextWritesTheEmptyString)
{
    EXPECT_EQ(75, m_Box->GetSize().GetWidth());
    EXPECT_EQ(23, m_Box->GetSize().GetHeight());
    EXPECT_EQ("start", Field());
    ASSERT_TRUE(CocoaStandInTypeText("ab"));
    EXPECT_EQ((std::vector<std::string>{"begin", "write starta", "write startab"}), m_Log);
    EXPECT_STREQ("startab", m_String.GetValue());
    // Select all, then cut: the string is empty at that keystroke.
    m_Log.clear();
    // Command-A selects the whole text and Command-X cuts it, which counts as a single change.
    Key(m_Window, NSKeyDown, "a", NSCommandKeyMask);
    Key(m_Window, NSKeyDown, "x", NSCommandKeyMask);
    // There is no begin here, because the gesture from the typing above is still open. It ends
    // only with the edit below.
    EXPECT_EQ((std::vector<std::string>{"write "}), m_Log);
    EXPECT_STREQ("", m_String.GetValue());
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ((std::vector<std::string>{"write ", "end"}), m_Log);
    EXPECT_EQ("", Field());
}

TEST_F(CGUISysStringEditBoxTest, AChangeOfTheStringWhileNobodyTypesShowsAtOnce)
{
    m_String.SetValue("elsewhere");
    EXPECT_EQ("elsewhere", Field());
    m_String.SetValue(nullptr);
    EXPECT_EQ("", Field());
}

TEST_F(CGUISysStringEditBoxTest, ASkinBoxWritesOnceTheEditEndsUnlessChangeOnTypeIsExactlyTrue)
{
    // The comparison is exact, so "True" with a capital counts as not set, just like a missing
    // value.
    const struct
    {
        const char* changeOnType;
        std::vector<std::string> typing;
    } cases[] = {
        {nullptr, {"begin"}},
        {"True", {"begin"}},
        {"true", {"begin", "write x", "write xy"}},
    };
    for (const auto& c : cases)
    {
        // Emptying the string makes the typed text the whole text. That write is logged as well,
        // so the log is cleared after it.
        m_String.SetValue("");
        m_Log.clear();
        m_Box->SetNotifyOnTextChange(SkinWidget::IsExactlyTrue(c.changeOnType));
        m_Box->SetFocus(true);
        ASSERT_TRUE(CocoaStandInTypeText("xy"));
        const char* name = c.changeOnType ? c.changeOnType : "(none)";
        EXPECT_EQ(c.typing, m_Log) << name;
        ASSERT_TRUE(CocoaStandInEndEditing());
        EXPECT_STREQ("xy", m_String.GetValue()) << name;
        EXPECT_EQ("end", m_Log.back()) << name;
        EXPECT_FALSE(m_String.IsCaptured()) << name;
        // Takes the focus off the box, so that the next case starts a new edit by focusing it
        // again.
        m_Root.SetFocus(true);
    }
}

} // namespace
