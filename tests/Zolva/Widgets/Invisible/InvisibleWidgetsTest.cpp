// The invisible widgets hosted in a key window: they draw nothing, react exactly inside their rectangle (and
// not at all while 0 x 0), and act like their visible counterparts: the parameter button loops unless "loop" is
// exactly "false", the action button follows its action's enabled state, the menu button pops its menu up and
// the toggle switch holds the range end while pressed.

#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"

#include <CocoaStandIn/Modal.h>

namespace {

using Zolva::DataModel::Objects::CAction;
using namespace SkinControlsTest;

class CInvisibleWidgetsTest : public CSkinControlsFixture
{
protected:
    void TearDown() override
    {
        CocoaStandInClearModalSteps();
        CSkinControlsFixture::TearDown();
    }
    // Places the widget at the position with the size (none: left unsized) on the root, then moves the pointer
    // away.
    template <class T>
    T* Place(T* widget, const C2DSize* size, const C2DPoint& position = C2DPoint(80, 40))
    {
        if (size)
            widget->SetSize(*size);
        widget->SetPosition(position);
        m_pRoot->AddChild(widget, true);
        Mouse(NSMouseMoved, 10, 10);
        m_Events.clear();
        m_Log.clear();
        return widget;
    }
    const C2DSize m_Size{20, 10};
};

TEST_F(CInvisibleWidgetsTest, Rectangle_ReactsExactlyInsideAndDrawsNothing)
{
    ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 0.0);
    // A red picture of the skin under the switch (hit in its left half, wider than the switch). The hosting view
    // gives the switch its left column and top row, and the picture the column and row after its right and bottom
    // edges.
    Add("picture", C2DRectangle(40, 30, 80, 40), CRGBColor(255, 0, 0));
    auto* toggle = Place(new CGUIInvisibleParamToggleSwitch(m_Placeholder), &m_Size, C2DPoint(50, 40));
    toggle->GetParamControl().Connect(m_Param);
    m_Events.clear();
    EXPECT_TRUE(toggle->GetEmptyGraphics().IsTransparent());
    EXPECT_EQ(m_Size, toggle->GetEmptyGraphics().GetSize());
    Display();
    EXPECT_EQ(Pixel(45, 35), Pixel(60, 45));

    const struct
    {
        int x, y;
        bool hit;
    } cases[] = {{51, 41, true},  {69, 49, true},  {70, 45, false}, {60, 50, false}, {50, 45, true},
                 {60, 40, true},  {49, 45, false}, {60, 39, false}, {71, 45, false}, {60, 51, false}};
    for (const auto& c : cases)
    {
        Mouse(NSMouseMoved, c.x, c.y);
        Click(c.x, c.y);
        EXPECT_EQ(c.hit ? "begin set 1 set 0 end" : "", Events()) << c.x << ", " << c.y;
        // What the switch misses reaches the picture beneath.
        bool pictureClicked = false;
        for (const std::string& entry : m_Log)
            pictureClicked = pictureClicked || entry == "picture LeftButtonDown";
        EXPECT_EQ(!c.hit, pictureClicked) << c.x << ", " << c.y;
        m_Log.clear();
        Mouse(NSMouseMoved, 10, 10);
    }
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CInvisibleWidgetsTest, Unsized_IsNeverHit)
{
    ConfigureParam(ParamTypeInteger, 0.0, 2.0, 0.0);
    auto* button = Place(new CGUIInvisibleParamButton(m_Placeholder), nullptr);
    button->GetParamControl().Connect(m_Param);
    m_Events.clear();
    EXPECT_EQ(C2DSize(0, 0), button->GetSize());
    Mouse(NSMouseMoved, 80, 40);
    Click(80, 40);
    EXPECT_EQ("", Events());
    EXPECT_FALSE(button->IsMouseOver());
}

TEST_F(CInvisibleWidgetsTest, ParamButton_LoopsUnlessLoopIsExactlyFalse)
{
    const struct
    {
        const char* loop;
        const char* expected;
    } cases[] = {{nullptr, "begin set 0 end"},
                 {"no", "begin set 0 end"},
                 {"true", "begin set 0 end"},
                 {"false", "begin end"}};
    for (const auto& c : cases)
    {
        auto* button = Place(new CGUIInvisibleParamButton(m_Placeholder), &m_Size);
        EXPECT_TRUE(button->GetLoop());
        button->SetLoop(SkinWidget::IsNotExactlyFalse(c.loop));
        button->GetParamControl().Connect(m_Param);
        ConfigureParam(ParamTypeBoolean, 0.0, 1.0, 1.0);
        Mouse(NSMouseMoved, 90, 45);
        Click(90, 45);
        EXPECT_EQ(c.expected, Events()) << (c.loop ? c.loop : "(none)");
        m_pRoot->RemoveChild(button);
        delete button;
    }
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CInvisibleWidgetsTest, ActionButton_StopsWhileItsActionIsDisabledAndResumesWhenEnabled)
{
    CAction placeholder, action;
    int runs = 0;
    ZolvaTest::CFunctionCommand run{[&runs] { ++runs; }};
    action.SetCommand(&run, false);
    auto* button = Place(new CGUIInvisibleActionButton(placeholder), &m_Size);
    button->GetActionControl().Connect(action);
    Mouse(NSMouseMoved, 90, 45);
    Click(90, 45);
    EXPECT_EQ(1, runs);

    action.SetEnabled(false);
    EXPECT_FALSE(button->IsEnabled());
    Click(90, 45);
    Key(kReturn);
    EXPECT_EQ(1, runs);

    action.SetEnabled(true);
    EXPECT_TRUE(button->IsEnabled());
    Mouse(NSMouseMoved, 10, 10);
    Mouse(NSMouseMoved, 90, 45);
    Click(90, 45);
    EXPECT_EQ(2, runs);
    // A disabled placeholder disables a button built on it from the start.
    placeholder.SetEnabled(false);
    CGUIInvisibleActionButton unbound(placeholder);
    EXPECT_FALSE(unbound.IsEnabled());
    m_pRoot->RemoveChild(button);
    delete button;
}

TEST_F(CInvisibleWidgetsTest, MenuButton_PopsTheMenuUpAndASinglePositionSetsPositionZero)
{
    ConfigureParam(ParamTypeInteger, 0.0, 2.0, 1.0, 0.0);
    m_Param.GetParamInfo().SetValueToText(new Zolva::DataModel::Objects::CEnumToText("Low;Mid;High"), true);
    auto* menu = Place(new CGUIInvisibleParamDropDownList(m_Placeholder), &m_Size);
    menu->GetParamControl().Connect(m_Param);
    m_Events.clear();
    Mouse(NSMouseMoved, 90, 45);
    long choice = 2;
    CocoaStandInQueueMenuChoice(&choice, 1);
    Click(90, 45);
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("begin set 2 end", Events());
    // The right button resets without a menu.
    RightPress(90, 45);
    RightRelease(90, 45);
    EXPECT_EQ("begin set 0 end", Events());

    m_Param.SetValue(2.0);
    m_Events.clear();
    menu->GetParamControl().SetPositionsCount(1);
    choice = 0;
    CocoaStandInQueueMenuChoice(&choice, 1);
    Click(90, 45);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CInvisibleWidgetsTest, ToggleSwitch_HoldsTheEndWhilePressedAndLetsGoOutside)
{
    ConfigureParam(ParamTypeInteger, -3.0, 3.0, -3.0);
    auto* toggle = Place(new CGUIInvisibleParamToggleSwitch(m_Placeholder), &m_Size);
    EXPECT_EQ(2, toggle->GetParamControl().GetPositionsCount());
    toggle->GetParamControl().Connect(m_Param);
    m_Events.clear();
    Mouse(NSMouseMoved, 90, 45);
    Press(90, 45);
    EXPECT_TRUE(toggle->GetPushableState().IsPushed());
    Drag(150, 45);
    Drag(91, 46);
    Release(91, 46);
    EXPECT_EQ("begin set 3 set -3 end begin set 3 set -3 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

} // namespace
