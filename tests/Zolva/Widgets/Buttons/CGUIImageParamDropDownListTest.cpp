// The image menu button hosted in a key window: the menu its action builds, a choice and a dismissal answered
// through the platform's scripted menu answers, the keys that step the parameter and the right-button reset.

#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/GUI/Support/MenuEntries.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <CocoaStandIn/Modal.h>

#include <memory>

namespace {

using namespace SkinControlsTest;

class CGUIImageParamDropDownListTest : public CSkinControlsFixture
{
protected:
    void SetUp() override
    {
        CSkinControlsFixture::SetUp();
        // An enumeration of three texts at its second, default first.
        ConfigureParam(ParamTypeInteger, 0.0, 2.0, 1.0, 0.0);
        m_Param.GetParamInfo().SetValueToText(new Zolva::DataModel::Objects::CEnumToText("Low;Mid;High"), true);
        m_Image.reset(GraphicsTest::NewImage(20, 20, 0xFF00FF00u));
        m_pButton = new CGUIImageParamDropDownList(m_Placeholder);
        FillStateSlots(m_pButton->GetImageGraphics(), *m_Image);
        Place(m_pButton, 80, 40);
        Mouse(NSMouseMoved, 90, 50);
        m_Events.clear();
    }
    void TearDown() override
    {
        CocoaStandInClearModalSteps();
        CSkinControlsFixture::TearDown();
    }

    // The entries of a menu filled by the action: "title" with "*" in front of the checked one.
    std::string Entries(Zolva::GUI::CMenuBase& menu) { return ZolvaTest::MenuEntries(menu); }
    std::string FilledEntries()
    {
        Zolva::GUI::CPopupMenu menu;
        m_pButton->GetDropDownAction().FillMenu(menu);
        return Entries(menu);
    }
    static void Choose(long index) { CocoaStandInQueueMenuChoice(&index, 1); }

    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Image;
    CGUIImageParamDropDownList* m_pButton = nullptr;
};

TEST_F(CGUIImageParamDropDownListTest, Menu_ListsTheTextsInOrderWithTheCurrentOneChecked)
{
    // Named by the text viewer's default template, "{text_value} {unit}", here without unit.
    EXPECT_EQ("Low |*Mid |High ", FilledEntries());
    m_Param.SetValue(2.0);
    EXPECT_EQ("Low |Mid |*High ", FilledEntries());
    // Reversed, the list runs from the start of the position range.
    m_pButton->GetParamControl().SetReverse(true);
    EXPECT_EQ("*High |Mid |Low ", FilledEntries());
    // A continuous parameter lists nothing; a single position lists its one value.
    m_pButton->GetParamControl().SetReverse(false);
    m_pButton->GetParamControl().SetPositionsCount(1);
    EXPECT_EQ("*Low ", FilledEntries());
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    m_pButton->GetParamControl().SetPositionsCount(-1);
    Zolva::GUI::CPopupMenu menu;
    EXPECT_EQ(-1, m_pButton->GetDropDownAction().FillMenu(menu));
    EXPECT_EQ("", Entries(menu));
}

TEST_F(CGUIImageParamDropDownListTest, Click_ChoosingTheThirdSetsPositionOneAndADismissalChangesNothing)
{
    Choose(2);
    Click(90, 50);
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("begin set 2 end", Events());
    EXPECT_DOUBLE_EQ(1.0, m_pButton->GetParamControl().GetPosition());
    CocoaStandInQueueMenuDismiss();
    Click(90, 50);
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("begin end", Events());
    EXPECT_EQ(2.0, m_Param.GetValue());
    // Return released over the focused button opens it too.
    m_pButton->SetFocus(true);
    Choose(0);
    Key(kReturn);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamDropDownListTest, Click_ASinglePositionSetsPositionZeroAndAContinuousParameterShowsNoMenu)
{
    // The one entry stands for position 0: choosing it writes 0, never 0 / 0.
    m_pButton->GetParamControl().SetPositionsCount(1);
    Choose(0);
    Click(90, 50);
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_EQ(0.0, m_Param.GetValue());
    // Continuous: no menu (the queued answer stays), no gesture; the running event still brackets the run.
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    m_pButton->GetParamControl().SetPositionsCount(-1);
    ZolvaTest::CEventLog running;
    running.Watch(m_pButton->GetDropDownAction().GetRunningChangedEvent(), "running");
    Choose(0);
    Click(90, 50);
    EXPECT_EQ(1ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("", Events());
    EXPECT_EQ("running running ", running.Take());
    EXPECT_FALSE(m_pButton->GetDropDownAction().IsRunning());
}

TEST_F(CGUIImageParamDropDownListTest, Execute_WithoutHostingViewShowsNoMenu)
{
    CGUIImageParamDropDownList loose(m_Placeholder);
    loose.GetParamControl().Connect(m_Param);
    Choose(0);
    loose.GetDropDownAction().Execute();
    EXPECT_EQ(1ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("", Events());
}

TEST_F(CGUIImageParamDropDownListTest, Keys_StepTheListAndFollowTheReversalForPlusAndMinus)
{
    m_pButton->SetFocus(true);
    struct SCase
    {
        const char* m_Key;
        bool m_Reversed;
        double m_Expected;
    };
    // From "Mid": Down and Right go to the next entry, Up and Left to the previous one; '+' moves toward the
    // end of the position range, toward the start of the list when reversed.
    const SCase cases[] = {{kDown, false, 2.0}, {kRight, false, 2.0}, {kUp, false, 0.0}, {kLeft, false, 0.0},
                           {"+", false, 2.0},   {"-", false, 0.0},    {kDown, true, 0.0}, {kUp, true, 2.0},
                           {"+", true, 2.0},    {"-", true, 0.0}};
    for (const SCase& c : cases)
    {
        m_pButton->GetParamControl().SetReverse(c.m_Reversed);
        m_Param.SetValue(1.0);
        m_Events.clear();
        Key(c.m_Key);
        EXPECT_EQ("begin set " + Number(c.m_Expected) + " end", Events()) << c.m_Key << " reversed " << c.m_Reversed;
    }
    for (const char* key : {"d", "D"})
    {
        m_Param.SetValue(2.0);
        m_Events.clear();
        Key(key);
        EXPECT_EQ("set 0", Events()) << key;
    }
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CGUIImageParamDropDownListTest, RightClick_ResetsWithoutOpeningTheMenu)
{
    Mouse(NSRightMouseDown, 90, 50);
    Mouse(NSRightMouseUp, 90, 50);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_FALSE(m_pButton->GetDropDownAction().IsRunning());
}

} // namespace
