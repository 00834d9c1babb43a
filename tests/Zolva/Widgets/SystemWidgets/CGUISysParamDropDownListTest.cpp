/*
 * Checks a native drop-down list whose items are spread evenly over a parameter's range, from the
 * first item at 0 to the last at 1. A change of the parameter selects the nearest item, and a pick
 * writes that item's position between a begin and an end of capture. NewList builds a fresh list
 * on m_Param for each case, and the base fixture's m_Log records the gestures and writes. The
 * lists are deleted inside the tests, so the fixture needs no TearDown of its own.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"

#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"

#include <CocoaStandIn/Modal.h>

#include <memory>

namespace {

using Zolva::DataModel::GUIWidgets::CGUISysParamDropDownList;
using namespace SystemWidgetsTest;

class CGUISysParamDropDownListTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
    }

    // A list of count items created in the window, with the owner's one Invalidate.
    std::unique_ptr<CGUISysParamDropDownList> NewList(int count)
    {
        std::unique_ptr<CGUISysParamDropDownList> list(new CGUISysParamDropDownList(m_Param));
        EXPECT_TRUE(list->CreateOn(m_Root));
        list->PrepareItems(count, 4);
        for (int i = 0; i < count; ++i)
            list->AddItem(std::to_string(i).c_str());
        list->Invalidate();
        return list;
    }
};

TEST_F(CGUISysParamDropDownListTest, TheSelectionIsTheItemNearestToThePosition)
{
    // The index is the position times (count - 1), rounded with halves going up. With 3 items 0.74
    // gives 1.48 and item 1, while 0.75 gives 1.5 and item 2. With 5 items 0.124 gives 0.496 and
    // item 0, while 0.125 gives 0.5 and item 1.
    const struct
    {
        int count;
        double position;
        int selected;
    } cases[] = {
        {3, 0.74, 1}, {3, 0.75, 2}, {3, 0.0, 0}, {3, 1.0, 2}, {5, 0.5, 2}, {5, 0.124, 0}, {5, 0.125, 1},
        // A single item stands for position 0 and is selected whatever the position.
        {1, 0.0, 0}, {1, 0.9, 0},
        // Without items nothing is selected.
        {0, 0.5, -1},
    };
    for (const auto& c : cases)
    {
        // The list is built at 0.0 and the position set afterwards, so the selection must come
        // from following the parameter, not from creation.
        m_Param.SetValue(0.0);
        std::unique_ptr<CGUISysParamDropDownList> list = NewList(c.count);
        m_Param.SetValue(c.position);
        EXPECT_EQ(c.selected, list->GetSelectedIndex()) << c.count << " " << c.position;
    }
    CGUISysParamDropDownList list(m_Param);
    EXPECT_EQ(80, list.GetSize().GetWidth());
    EXPECT_EQ(25, list.GetSize().GetHeight());
}

TEST_F(CGUISysParamDropDownListTest, APickWritesTheItemsPositionInsideOneGesture)
{
    // The value written is item / (count - 1), so item 2 of 5 gives 2 / 4 = 0.5. A single item has
    // no such quotient and writes 0.
    const struct
    {
        int count;
        long item;
        double value;
    } cases[] = {{5, 2, 0.5}, {5, 4, 1.0}, {5, 0, 0.0}, {3, 1, 0.5}, {2, 1, 1.0}, {1, 0, 0.0}};
    for (const auto& c : cases)
    {
        // The parameter starts away from the value the pick should write, so a missing write
        // cannot pass unnoticed.
        m_Param.SetValue(c.value == 0.0 ? 0.3 : 0.0);
        std::unique_ptr<CGUISysParamDropDownList> list = NewList(c.count);
        m_Log.clear();
        ASSERT_TRUE(CocoaStandInPickPopUpItem(list->GetNativeHandle(), c.item));
        EXPECT_EQ((std::vector<std::string>{"begin", "set " + Number(c.value), "end"}), m_Log)
            << c.count << " " << c.item;
        EXPECT_EQ(c.item, list->GetSelectedIndex());
        EXPECT_FALSE(m_Param.IsCaptured());
    }
}

TEST_F(CGUISysParamDropDownListTest, AListWithoutItemsSelectsNothingAndLeavesItsParameterAlone)
{
    m_Param.SetValue(0.3);
    std::unique_ptr<CGUISysParamDropDownList> list = NewList(0);
    m_Log.clear();
    EXPECT_EQ(-1, list->GetSelectedIndex());
    // A report of a pick (none can be made without items) writes nothing and leaves no gesture open.
    list->GetEventsHandler().OnSelectionBegin();
    // Index 0 would be position 0 in a filled list. Here it names no item, so the 0.3 must
    // survive.
    list->GetEventsHandler().OnSelectionChanged(0);
    list->GetEventsHandler().OnSelectionEnd();
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    EXPECT_EQ(0.3, m_Param.GetValue());
    EXPECT_EQ(-1, list->GetSelectedIndex());
}

TEST_F(CGUISysParamDropDownListTest, WhileTheControlIsDisabledAPickOnlyChangesTheShownItem)
{
    std::unique_ptr<CGUISysParamDropDownList> list = NewList(3);
    list->GetParamControl().SetEnabled(false);
    m_Log.clear();
    ASSERT_TRUE(CocoaStandInPickPopUpItem(list->GetNativeHandle(), 2));
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    // The parameter never left 0.0, so the repaint goes back from the picked item 2 to item 0.
    list->Invalidate();
    EXPECT_EQ(0, list->GetSelectedIndex());
}

TEST_F(CGUISysParamDropDownListTest, AfterDeletionTheListNoLongerFollowsTheParameter)
{
    std::unique_ptr<CGUISysParamDropDownList> list = NewList(3);
    m_Param.SetValue(1.0);
    EXPECT_EQ(2, list->GetSelectedIndex());
    list.reset();
    m_Param.SetValue(0.0); // a listener left behind would run on a deleted list
}

} // namespace
