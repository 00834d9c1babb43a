/*
 * Checks a push button from both sides: through its own methods and through the Cocoa control
 * behind it, which the tests reach with ObjCSend. Each test makes its buttons on the stack and
 * creates them on the fixture's m_Root, because clicks and the default state act on a native
 * control. The default button is state of the window that all its buttons share, so one test needs
 * two buttons to show that they do not disturb each other.
 */
#include "Zolva/GUI/Widgets/CButton.h"

#include "Support/TestCommands.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <string>
#include <vector>

namespace {

using Zolva::GUI::Widgets::CButton;
using ZolvaTest::CFunctionCommand;

class CButtonTest : public WidgetTest::CWidgetFixture
{
protected:
    // The window keeps its default as a cell, not as a button, so the tests compare cells.
    id Cell(CButton& button) { return ObjCSend(button.GetNativeHandle(), "cell"); }
    id DefaultCell() { return ObjCSend(m_Window, "defaultButtonCell"); }
};

TEST_F(CButtonTest, Caption_IsStoredBeforeCreationAndTheNativeTitleAfter)
{
    CButton button;
    EXPECT_EQ(80, button.GetSize().GetWidth());
    EXPECT_EQ(25, button.GetSize().GetHeight());
    EXPECT_TRUE(button.IsFocusable());
    button.SetCaption("Apply");
    EXPECT_STREQ("Apply", button.GetCaption());
    // A null caption is taken as an empty one and reads back as "", not as null.
    button.SetCaption(nullptr);
    EXPECT_STREQ("", button.GetCaption());
    button.SetCaption("OK");
    ASSERT_TRUE(button.CreateOn(m_Root));
    EXPECT_STREQ("OK", ObjCSend<const char*>(ObjCSend(button.GetNativeHandle(), "title"), "UTF8String"));
    // The title is changed past the wrapper. GetCaption must ask the control, as a stored copy
    // would still say "OK".
    ObjCSend<void, id>(button.GetNativeHandle(), "setTitle:",
                       ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", "Changed"));
    EXPECT_STREQ("Changed", button.GetCaption());
    EXPECT_TRUE(button.IsFocusable());
}

TEST_F(CButtonTest, Clicks_NotifyTheClickEventInInsertionOrder)
{
    CButton button;
    std::vector<std::string> log;
    CFunctionCommand first([&] { log.push_back("first"); });
    CFunctionCommand second([&] { log.push_back("second"); });
    button.GetClickEvent().AddListener(first);
    button.GetClickEvent().AddListener(second);
    button.Click(); // no native button: nothing
    ASSERT_TRUE(button.CreateOn(m_Root));
    button.Click();
    // The native click must reach the same listeners as Click(), which makes two rounds of two
    // entries.
    ObjCSend<void, id>(button.GetNativeHandle(), "performClick:", nil);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "first", "second"}), log);
}

TEST_F(CButtonTest, SetDefault_FalseLeavesAnotherButtonsDefaultAlone)
{
    CButton ok, cancel;
    ASSERT_TRUE(ok.CreateOn(m_Root));
    ASSERT_TRUE(cancel.CreateOn(m_Root));
    ok.SetDefault(true);
    EXPECT_EQ(Cell(ok), DefaultCell());
    // cancel is not the default here, so clearing it must not touch the window's cell. Further
    // down it is the default, and the same call leaves nil.
    cancel.SetDefault(false);
    EXPECT_EQ(Cell(ok), DefaultCell());
    cancel.SetDefault(true);
    EXPECT_EQ(Cell(cancel), DefaultCell());
    cancel.SetDefault(false);
    EXPECT_EQ(nil, DefaultCell());
}

} // namespace
