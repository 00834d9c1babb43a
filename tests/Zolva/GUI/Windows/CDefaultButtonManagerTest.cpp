/*
 * Checks which button the manager regards as default and whether the window's default button cell
 * follows. The fixture makes the window key and creates two buttons in it; the tests then set,
 * focus and remove them. Only managed buttons react to focus, and clearing the default leaves the
 * window's cell as it was.
 */
#include "Zolva/GUI/Windows/CDefaultButtonManager.h"
#include "Zolva/GUI/Widgets/CButton.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

namespace {

using Zolva::GUI::CDefaultButtonManager;
using Zolva::GUI::Widgets::CButton;

class CDefaultButtonManagerTest : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        ASSERT_TRUE(m_First.CreateOn(m_Root));
        ASSERT_TRUE(m_Second.CreateOn(m_Root));
    }
    id DefaultCell() { return ObjCSend(m_Window, "defaultButtonCell"); }
    // The window knows its default button by cell, so cells are compared and not views.
    id Cell(CButton& button) { return ObjCSend(button.GetNativeHandle(), "cell"); }

    CButton m_First, m_Second;
};

TEST_F(CDefaultButtonManagerTest, FocusMoves_MakeTheNewlyFocusedButtonDefault)
{
    CDefaultButtonManager manager;
    manager.SetDefaultButton(&m_First); // never added: added now
    EXPECT_EQ(&m_First, manager.GetDefaultButton());
    EXPECT_EQ(Cell(m_First), DefaultCell());
    manager.AddButton(m_Second);
    m_Second.SetFocus(true);
    EXPECT_EQ(&m_Second, manager.GetDefaultButton());
    EXPECT_EQ(Cell(m_Second), DefaultCell());
    m_First.SetFocus(true); // the second loses the focus first, then the first gains it
    EXPECT_EQ(&m_First, manager.GetDefaultButton());
    EXPECT_EQ(Cell(m_First), DefaultCell());
}

TEST_F(CDefaultButtonManagerTest, NoneAndRemovedButtons_LeaveNoDefault)
{
    CDefaultButtonManager manager;
    manager.SetDefaultButton(&m_First);
    manager.SetDefaultButton(nullptr);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    EXPECT_EQ(Cell(m_First), DefaultCell()); // still drawn as default
    manager.SetDefaultButton(&m_Second);
    manager.RemoveButton(m_Second);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    m_Second.SetFocus(true); // no longer managed
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    // Removing a button that is no longer managed does nothing. The first button is still managed,
    // so focusing it makes it default.
    manager.RemoveButton(m_Second);
    m_First.SetFocus(true);
    EXPECT_EQ(&m_First, manager.GetDefaultButton());
    manager.Clear();
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    // After Clear no button is managed, so focus changes leave the default empty.
    m_Second.SetFocus(true);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
}

} // namespace
