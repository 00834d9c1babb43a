// The image action button hosted in a key window: when a click, Return or "execute on mouse down" runs its
// action, inside one gesture of its action control, and how its look follows the action's enabled state.

#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include "Support/TestCommands.h"

#include <memory>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::DataModel::Objects::CAction;
using namespace Zolva::DataModel::GUIWidgets;

class CGUIImageActionButtonTest : public WidgetTest::CLightWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CLightWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        m_Action.SetCommand(&m_Run, false);
        m_Image.reset(GraphicsTest::NewImage(20, 20, 0xFF0000FFu));
        m_pButton = new CGUIImageActionButton(m_Placeholder);
        for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
            m_pButton->GetImageGraphics().SetImage(slot, *m_Image, nullptr);
        m_pButton->GetImageGraphics().FitSize();
        m_pButton->SetPosition(C2DPoint(80, 40));
        m_pRoot->AddChild(m_pButton, true);
        m_pButton->GetActionControl().Connect(m_Action);
        m_pLog->Watch(m_pButton->GetActionControl().GetBeginCaptureEvent(), "begin");
        m_pLog->Watch(m_pButton->GetActionControl().GetEndCaptureEvent(), "end");
        Mouse(NSMouseMoved, 90, 50);
        m_pLog->Take();
    }
    void TearDown() override
    {
        // The log stops watching the button's control before the root deletes the button.
        if (m_pButton)
        {
            m_pRoot->RemoveChild(m_pButton);
            m_pLog.reset();
            delete m_pButton;
        }
        WidgetTest::CLightWidgetFixture::TearDown();
    }
    void Press(int x, int y, long clicks = 1) { Mouse(NSLeftMouseDown, x, y, clicks); }
    void Drag(int x, int y) { Mouse(NSLeftMouseDragged, x, y); }
    void Release(int x, int y, long clicks = 1) { Mouse(NSLeftMouseUp, x, y, clicks); }
    void Key(unsigned long type, const char* characters)
    {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(type, m_Window, characters, characters, 0));
    }
    bool Pushed() const { return m_pButton->GetPushableState().IsPushed(); }

    CAction m_Placeholder;
    CAction m_Action;
    std::unique_ptr<ZolvaTest::CEventLog> m_pLog{new ZolvaTest::CEventLog};
    ZolvaTest::CFunctionCommand m_Run{[this] {
        // The run is inside the control's gesture.
        m_pLog->Take();
        m_Runs += m_pButton->GetActionControl().IsCaptured() ? 1 : 100;
    }};
    int m_Runs = 0;
    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Image;
    CGUIImageActionButton* m_pButton = nullptr;
};

TEST_F(CGUIImageActionButtonTest, Click_PressLeaveReturnReleaseRunsOnceAndAReleaseOutsideNever)
{
    Press(90, 50);
    EXPECT_TRUE(Pushed());
    Drag(150, 50);
    EXPECT_FALSE(Pushed());
    Drag(90, 50);
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(0, m_Runs);
    Release(90, 50);
    EXPECT_EQ(1, m_Runs);
    EXPECT_EQ("end ", m_pLog->Take());
    EXPECT_FALSE(Pushed());
    Mouse(NSMouseMoved, 90, 50);
    Press(90, 50);
    Drag(150, 50);
    Release(150, 50);
    EXPECT_EQ(1, m_Runs);
    EXPECT_EQ("", m_pLog->Take());
    EXPECT_FALSE(Pushed());
}

TEST_F(CGUIImageActionButtonTest, PressWithoutMove_ADragOutStillLeavesAndOnlyAReleaseInsideRuns)
{
    // The first click into an inactive window: the window saw no move before the press.
    const struct
    {
        int m_ReleaseX;
        int m_Runs;
    } cases[] = {{150, 0}, {92, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_ReleaseX);
        m_Runs = 0;
        Mouse(NSMouseMoved, 150, 50);
        Press(90, 50);
        EXPECT_TRUE(Pushed());
        EXPECT_TRUE(m_pButton->IsMouseOver());
        Drag(150, 50);
        EXPECT_FALSE(Pushed());
        EXPECT_FALSE(m_pButton->IsMouseOver());
        Drag(c.m_ReleaseX, 52);
        Release(c.m_ReleaseX, 52);
        EXPECT_EQ(c.m_Runs, m_Runs);
        EXPECT_FALSE(Pushed());
    }
}

TEST_F(CGUIImageActionButtonTest, ExecuteOnMouseDown_RunsAtThePressOnlyByMouseAndByKey)
{
    m_pButton->GetUserControl().SetExecuteOnMouseDown(true);
    Press(90, 50);
    EXPECT_EQ(1, m_Runs);
    EXPECT_TRUE(Pushed());
    Release(90, 50);
    EXPECT_EQ(1, m_Runs);
    m_pButton->SetFocus(true);
    Key(NSKeyDown, "\r");
    EXPECT_EQ(2, m_Runs);
    Key(NSKeyDown, "\r");
    Key(NSKeyUp, "\r");
    EXPECT_EQ(2, m_Runs);
    EXPECT_FALSE(Pushed());
}

TEST_F(CGUIImageActionButtonTest, Return_HeldShowsThePushedLookAndRunsOnceAtItsRelease)
{
    m_pButton->SetFocus(true);
    Key(NSKeyDown, "\r");
    Key(NSKeyDown, "\r");
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(PushableWidget::StatePushed, m_pButton->GetPushableState().GetValue());
    EXPECT_EQ(0, m_Runs);
    Key(NSKeyUp, "\r");
    EXPECT_EQ(1, m_Runs);
    EXPECT_FALSE(Pushed());
    // Other keys are not the button's.
    Key(NSKeyDown, "a");
    Key(NSKeyUp, "a");
    EXPECT_EQ(1, m_Runs);
}

TEST_F(CGUIImageActionButtonTest, Enable_TheWidgetFollowsTheActionAndADisabledButtonRunsNothing)
{
    m_pButton->SetFocus(true);
    m_Action.SetEnabled(false);
    EXPECT_FALSE(m_pButton->IsEnabled());
    EXPECT_EQ(PushableWidget::StateDisabled, m_pButton->GetPushableState().GetValue());
    Press(90, 50);
    Release(90, 50);
    Key(NSKeyDown, "\r");
    Key(NSKeyUp, "\r");
    EXPECT_EQ(0, m_Runs);
    // The button asks its widget, not the action: a disabled widget runs nothing even by key.
    m_Action.SetEnabled(true);
    m_pButton->SetEnabled(false);
    Key(NSKeyDown, "\r");
    Key(NSKeyUp, "\r");
    EXPECT_EQ(0, m_Runs);
    m_Action.SetEnabled(false);
    // A reconnection to an enabled action enables the widget again.
    CAction other;
    m_pButton->GetActionControl().Connect(other);
    EXPECT_TRUE(m_pButton->IsEnabled());
    m_pButton->GetActionControl().Connect(m_Action);
    EXPECT_FALSE(m_pButton->IsEnabled());
    m_Action.SetEnabled(true);
    EXPECT_TRUE(m_pButton->IsEnabled());
    Mouse(NSMouseMoved, 150, 50);
    Mouse(NSMouseMoved, 90, 50);
    Press(90, 50);
    EXPECT_TRUE(Pushed());
    EXPECT_TRUE(m_pButton->IsMouseOver());
    Release(90, 50);
    EXPECT_EQ(1, m_Runs);
}

TEST_F(CGUIImageActionButtonTest, Destruction_StopsFollowingTheAction)
{
    m_pRoot->RemoveChild(m_pButton);
    m_pLog.reset();
    delete m_pButton;
    m_pButton = nullptr;
    m_Action.SetEnabled(false); // a relay left behind would run on the destroyed widget
    m_Action.SetEnabled(true);
}

// An action that deletes its own button, or the button's host with it (as when it closes the button's window),
// run by each way of running it; under the address sanitizer nothing of the deleted objects may be touched.
struct SDeletionCase
{
    const char* m_Name;
    bool m_ExecuteOnMouseDown;
    bool m_DeleteHost;
    // The run that deletes.
    int m_DeletingRun;
};

class CGUIImageActionButtonDeletionTest : public CGUIImageActionButtonTest,
                                          public ::testing::WithParamInterface<SDeletionCase>
{
protected:
    void SetUp() override
    {
        CGUIImageActionButtonTest::SetUp();
        m_Action.SetCommand(&m_Delete, false);
        m_pButton->GetUserControl().SetExecuteOnMouseDown(GetParam().m_ExecuteOnMouseDown);
    }
    ZolvaTest::CFunctionCommand m_Delete{[this] {
        if (++m_Runs != GetParam().m_DeletingRun)
            return;
        // The log stops watching the button's control first.
        m_pLog.reset();
        if (GetParam().m_DeleteHost)
        {
            delete m_pAdapter;
            m_pAdapter = nullptr;
        }
        else
        {
            m_pRoot->RemoveChild(m_pButton);
            delete m_pButton;
        }
        m_pButton = nullptr;
    }};
};

TEST_P(CGUIImageActionButtonDeletionTest, TheHandlerTouchesNothingDeletedAndLaterInputGoesOn)
{
    const std::string name = GetParam().m_Name;
    if (name.compare(0, 6, "Return") == 0)
    {
        m_pButton->SetFocus(true);
        Key(NSKeyDown, "\r");
        Key(NSKeyUp, "\r");
    }
    else
    {
        Press(90, 50);
        Release(90, 50);
        if (name == "DoubleClick")
        {
            Press(90, 50, 2);
            Release(90, 50, 2);
        }
    }
    EXPECT_EQ(nullptr, m_pButton);
    EXPECT_EQ(GetParam().m_DeletingRun, m_Runs);
    // The input after the deletion reaches what is left.
    Press(90, 50);
    Release(90, 50);
    Key(NSKeyDown, "\r");
    Key(NSKeyUp, "\r");
    EXPECT_EQ(GetParam().m_DeletingRun, m_Runs);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToRun, CGUIImageActionButtonDeletionTest,
    ::testing::Values(SDeletionCase{"Click", false, false, 1}, SDeletionCase{"ClickOnMouseDown", true, false, 1},
                      SDeletionCase{"Return", false, false, 1}, SDeletionCase{"ReturnOnKeyDown", true, false, 1},
                      SDeletionCase{"DoubleClick", false, false, 2}, SDeletionCase{"ClickClosingTheHost", false, true, 1},
                      SDeletionCase{"ReturnClosingTheHost", false, true, 1}),
    [](const ::testing::TestParamInfo<SDeletionCase>& info) { return std::string(info.param.m_Name); });

} // namespace
