/*
 * Tests how a tab widget keeps its stored selection in step with the native tab view. Adding the
 * first tab selects it, and native selection changes reach the stored index through a delegate.
 * That path is closed while the tabs are removed and open again afterwards. The fixture owns the
 * page widgets, and the tab widget shows them.
 */
#include "Zolva/GUI/Widgets/CTabWidget.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/NSTabView.h>

#include <memory>

namespace {

using Zolva::GUI::Widgets::CTabWidget;

class CTabWidgetTest : public WidgetTest::CWidgetFixture
{
protected:
    // Fills all three pages anew. The reset deletes the pages of an earlier call, so their tabs
    // must have been removed before.
    void AddPages(CTabWidget& tabs)
    {
        for (auto& page : m_Pages)
        {
            page.reset(new WidgetTest::CTestWidget);
            tabs.AddTab(*page, "Page");
        }
    }
    std::unique_ptr<WidgetTest::CTestWidget> m_Pages[3];
};

TEST_F(CTabWidgetTest, FirstTabIsSelectedAndOutOfRangeSelectionsSelectNothing)
{
    CTabWidget tabs;
    // With no tabs yet, the index is stored as given. It does not survive the first tab, which
    // selects 0.
    tabs.SetSelectedTab(1);
    EXPECT_EQ(1, tabs.GetSelectedTab());
    ASSERT_TRUE(tabs.CreateOn(m_Root));
    AddPages(tabs);
    EXPECT_EQ(0, tabs.GetSelectedTab());
    const id first = ObjCSend<id, NSInteger>(tabs.GetNativeHandle(), "tabViewItemAtIndex:", 0);
    EXPECT_EQ(first, ObjCSend(tabs.GetNativeHandle(), "selectedTabViewItem"));
    for (auto& page : m_Pages)
        EXPECT_TRUE(page->IsCreated());
    EXPECT_EQ(tabs.GetNativeHandle(), ObjCSend(m_Pages[0]->GetNativeHandle(), "superview"));
    // Only 0 to 2 exist, so 5 is ignored and the selection stays at 0.
    tabs.SetSelectedTab(5);
    EXPECT_EQ(0, tabs.GetSelectedTab());
    tabs.SetSelectedTab(2);
    EXPECT_EQ(2, tabs.GetSelectedTab());
    EXPECT_EQ(tabs.GetNativeHandle(), ObjCSend(m_Pages[2]->GetNativeHandle(), "superview"));
}

// Removing the tabs makes the tab view select others; none of that reaches the stored index.
TEST_F(CTabWidgetTest, RemoveAllTabs_ReportsNoSelection)
{
    CTabWidget tabs;
    tabs.RemoveAllTabs();
    ASSERT_TRUE(tabs.CreateOn(m_Root));
    AddPages(tabs);
    ObjCSend<void, NSInteger>(tabs.GetNativeHandle(), "selectTabViewItemAtIndex:", 1); // as the user would
    tabs.RemoveAllTabs();
    EXPECT_EQ(0, ObjCSend<NSInteger>(tabs.GetNativeHandle(), "numberOfTabViewItems"));
    // No tab is left, yet the index is still the 1 that the native selection set.
    EXPECT_EQ(1, tabs.GetSelectedTab());
    // The delegate is attached again.
    AddPages(tabs);
    EXPECT_EQ(0, tabs.GetSelectedTab());
}

} // namespace
