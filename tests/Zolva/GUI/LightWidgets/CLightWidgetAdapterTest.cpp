#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/IInputManager.h"

#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"

#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include <functional>

namespace {

using namespace WidgetTest;
using Zolva::GUI::CLightWidgetAdapter;

class CLightWidgetAdapterTest : public CLightWidgetFixture
{
protected:
    // Reaches every light callback of a widget at (10, 10) of 40 x 40 that the mouse is not over yet, in the order
    // of the comments; the root takes the focus at the end. Stops as soon as the adapter is gone.
    void Gesture()
    {
        const std::function<void()> steps[] = {
            [&] { Mouse(NSMouseMoved, 15, 15); },        // Enter, Move
            [&] { Mouse(NSMouseMoved, 16, 16); },        // Move
            [&] { Mouse(NSLeftMouseDown, 16, 16); },     // LeftButtonDown, FocusGained
            [&] { Mouse(NSLeftMouseDragged, 150, 80); }, // Drag, Leave
            [&] { Mouse(NSLeftMouseDragged, 16, 16); },  // Enter, Drag
            [&] { Mouse(NSLeftMouseUp, 16, 16); },       // LeftButtonUp, LeftClick
            [&] { Key(NSKeyDown); },                     // KeyDown
            [&] { Key(NSKeyUp); },                       // KeyUp
            [&] { CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(15, 15), 2.0, 0)); }, // Wheel
            [&] { Mouse(NSRightMouseDown, 16, 16); },    // RightButtonDown
            [&] { Mouse(NSRightMouseUp, 16, 16); },      // RightButtonUp, RightClick
            [&] { Mouse(NSLeftMouseDown, 16, 16, 2); },  // the second click of a double click: no press
            [&] { Mouse(NSLeftMouseUp, 16, 16, 2); },    // LeftButtonUp, LeftDoubleClick
            [&] { Mouse(NSMouseMoved, 150, 80); },       // Leave
            [&] { m_pRoot->SetFocus(true); },            // FocusLost
        };
        for (const std::function<void()>& step : steps)
            if (m_pAdapter)
                step();
    }
    void Key(unsigned long type) { CocoaStandInPostEvent(CocoaStandInKeyEvent(type, m_Window, "\r", nullptr, 0)); }
};

// A recorded light widget whose user targets, after recording a callback, tell the handler its name; the handler
// may delete the widget (as an action that closes its own button does).
class CHandledLightWidget : public CRecordedLightWidget
{
public:
    CHandledLightWidget(std::vector<std::string>* log, const C2DRectangle& rectangle, bool* deleted)
        : CRecordedLightWidget(log, "a", rectangle, CRGBColor(255, 0, 0), false, deleted), m_Targets(*this)
    {
    }
    Zolva::GUI::IMouseTarget* GetMouseTarget() override { return &m_Targets; }
    Zolva::GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_Targets; }

    // The callback that runs last: the name of the user target's callback.
    std::string m_Last;
    std::function<void(const std::string&)> m_Handler;

private:
    class CTargets : public Zolva::GUI::CMouseTarget, public Zolva::GUI::CKeyboardTarget
    {
    public:
        explicit CTargets(CHandledLightWidget& owner)
            : Zolva::GUI::CMouseTarget(owner.CRecordedLightWidget::GetMouseTarget()),
              Zolva::GUI::CKeyboardTarget(owner.CRecordedLightWidget::GetKeyboardTarget()), m_Owner(owner)
        {
        }
        void OnLeftButtonDown(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnLeftButtonDown(e); Tell("LeftButtonDown"); }
        void OnLeftButtonUp(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnLeftButtonUp(e); Tell("LeftButtonUp"); }
        void OnLeftClick(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnLeftClick(e); Tell("LeftClick"); }
        void OnLeftDoubleClick(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnLeftDoubleClick(e); Tell("LeftDoubleClick"); }
        void OnRightButtonDown(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnRightButtonDown(e); Tell("RightButtonDown"); }
        void OnRightButtonUp(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnRightButtonUp(e); Tell("RightButtonUp"); }
        void OnRightClick(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnRightClick(e); Tell("RightClick"); }
        void OnMouseEnter(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnMouseEnter(e); Tell("Enter"); }
        void OnMouseMove(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnMouseMove(e); Tell("Move"); }
        void OnMouseLeave(const Zolva::GUI::IEvent& e) override { CMouseTarget::OnMouseLeave(e); Tell("Leave"); }
        void OnMouseDrag(const Zolva::GUI::IMouseEvent& e) override { CMouseTarget::OnMouseDrag(e); Tell("Drag"); }
        void OnMouseWheel(const Zolva::GUI::IMouseWheelEvent& e) override { CMouseTarget::OnMouseWheel(e); Tell("Wheel"); }
        void OnKeyDown(const Zolva::GUI::IKeyEvent& e) override { CKeyboardTarget::OnKeyDown(e); Tell("KeyDown"); }
        void OnKeyUp(const Zolva::GUI::IKeyEvent& e) override { CKeyboardTarget::OnKeyUp(e); Tell("KeyUp"); }
        void OnFocusGained(const Zolva::GUI::IEvent& e) override { CKeyboardTarget::OnFocusGained(e); Tell("FocusGained"); }
        void OnFocusLost(const Zolva::GUI::IEvent& e) override { CKeyboardTarget::OnFocusLost(e); Tell("FocusLost"); }

    private:
        // The last thing the callback does: the handler may delete the widget with this target.
        void Tell(const char* callback)
        {
            m_Owner.m_Last = callback;
            // A copy: the widget may go with its handler.
            if (const std::function<void(const std::string&)> handler = m_Owner.m_Handler)
                handler(callback);
        }

        CHandledLightWidget& m_Owner;
    };

    CTargets m_Targets;
};

TEST_F(CLightWidgetAdapterTest, PressDragOutAndReleaseGiveTheButtonUpAndTheClickToThePressedWidget)
{
    Add("a", C2DRectangle(10, 10, 40, 40));
    Mouse(NSLeftMouseDown, 15, 15);
    Mouse(NSLeftMouseDragged, 150, 80);
    Mouse(NSLeftMouseUp, 150, 80);
    // No move came before the press (the first click into an inactive window): the press enters the widget as a
    // move would, so that dragging out leaves it.
    EXPECT_EQ((std::vector<std::string>{"a Enter 5,5", "a LeftButtonDown", "a FocusGained", "a Drag", "a Leave",
                                        "a LeftButtonUp", "a LeftClick"}),
              m_Log);
    // A press on the root and a release over a: the root holds the capture and gets both.
    m_Log.clear();
    Mouse(NSLeftMouseDown, 20, 80);
    Mouse(NSLeftMouseUp, 15, 15);
    EXPECT_EQ((std::vector<std::string>{"root Enter 20,80", "root LeftButtonDown", "a FocusLost", "root FocusGained",
                                        "root LeftButtonUp", "root LeftClick"}),
              m_Log);
}

TEST_F(CLightWidgetAdapterTest, APressWithoutAMoveFirstMovesTheHoverLikeAMove)
{
    CRecordedLightWidget* a = Add("a", C2DRectangle(10, 10, 40, 40));
    CRecordedLightWidget* b = Add("b", C2DRectangle(60, 10, 40, 40));
    Mouse(NSMouseMoved, 15, 15);
    m_Log.clear();
    // The pointer reached b while the window got no moves.
    Mouse(NSLeftMouseDown, 65, 15);
    EXPECT_EQ((std::vector<std::string>{"a Leave", "b Enter 5,5", "b LeftButtonDown", "b FocusGained"}), m_Log);
    EXPECT_FALSE(a->IsMouseOver());
    EXPECT_EQ(b, m_pAdapter->GetHoverWidget());
    m_Log.clear();
    Mouse(NSLeftMouseDragged, 150, 80);
    EXPECT_FALSE(b->IsMouseOver());
    Mouse(NSLeftMouseDragged, 66, 16);
    EXPECT_TRUE(b->IsMouseOver());
    Mouse(NSLeftMouseUp, 66, 16);
    EXPECT_EQ((std::vector<std::string>{"b Drag", "b Leave", "b Enter 6,6", "b Drag", "b LeftButtonUp",
                                        "b LeftClick"}),
              m_Log);
    // A press where the hover already is enters nothing again.
    m_Log.clear();
    Mouse(NSLeftMouseDown, 66, 16);
    EXPECT_EQ((std::vector<std::string>{"b LeftButtonDown", "b FocusGained"}), m_Log);
    Mouse(NSLeftMouseUp, 66, 16);
}

TEST_F(CLightWidgetAdapterTest, MovingFromOneWidgetToAnotherLeavesTheFirstBeforeEnteringTheSecond)
{
    Add("a", C2DRectangle(10, 10, 40, 40));
    Add("b", C2DRectangle(60, 10, 40, 40));
    Mouse(NSMouseMoved, 15, 15);
    Mouse(NSMouseMoved, 65, 17);
    // A rectangle holds its left column and top row: the point on b's left edge is b's, the column before it the
    // root's.
    Mouse(NSMouseMoved, 60, 17);
    Mouse(NSMouseMoved, 59, 17);
    // The view's own enter comes with a move; further moves only enter the new widget.
    EXPECT_EQ((std::vector<std::string>{"a Enter 5,5", "a Move 5,5", "a Leave", "b Enter 5,7", "b Move 0,7",
                                        "b Leave", "root Enter 59,17"}),
              m_Log);
}

TEST_F(CLightWidgetAdapterTest, AWidgetTakesTheClicksOnItsLeftColumnAndTopRowAndNoneBeyondItsSize)
{
    // 40 x 20 at (26, 70): columns 26 to 65, rows 70 to 89; its drawer answers in its left half, 26 to 45.
    Add("b", C2DRectangle(26, 70, 40, 20));
    const struct
    {
        int x, y;
        const char* taker;
    } cases[] = {{26, 80, "b"},    {45, 80, "b"},    {40, 70, "b"},    {40, 89, "b"},   {26, 70, "b"},
                 {26, 89, "b"},    {25, 80, "root"}, {40, 69, "root"}, {40, 90, "root"}, {46, 80, "root"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Mouse(NSMouseMoved, 150, 150);
        m_Log.clear();
        Mouse(NSLeftMouseDown, c.x, c.y);
        Mouse(NSLeftMouseUp, c.x, c.y);
        ASSERT_FALSE(m_Log.empty());
        bool pressed = false;
        for (const std::string& line : m_Log)
            pressed = pressed || line == std::string(c.taker) + " LeftButtonDown";
        EXPECT_TRUE(pressed);
    }
}

TEST_F(CLightWidgetAdapterTest, TheWheelGoesToTheFocusedWidgetOnlyAndKeysFollowTheFocus)
{
    Add("a", C2DRectangle(10, 10, 40, 40));
    Add("b", C2DRectangle(60, 10, 40, 40));
    CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(15, 15), 2.0, 0));
    EXPECT_TRUE(m_Log.empty());
    Mouse(NSLeftMouseDown, 15, 15);
    Mouse(NSLeftMouseUp, 15, 15);
    m_Log.clear();
    CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(65, 15), 2.0, 0));
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Window, "\r", nullptr, 0));
    EXPECT_EQ((std::vector<std::string>{"a Wheel 2", "a KeyDown 1"}), m_Log);
}

TEST_F(CLightWidgetAdapterTest, AClickWhereOnlyTheRootsTransparentPartsAreReachesTheViewBehind)
{
    // The root's drawer hits only its left half.
    CRecordingTargets behindTargets;
    CTestWidget behind;
    behind.m_pMouse = &behindTargets;
    behind.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(behind.CreateOn(m_Root));
    ObjCSend(m_pAdapter->GetNativeHandle(), "retain");
    ObjCSend<void>(m_pAdapter->GetNativeHandle(), "removeFromSuperview");
    ObjCSend<void, id>(m_Content, "addSubview:", m_pAdapter->GetNativeHandle());
    ObjCSend<void>(m_pAdapter->GetNativeHandle(), "release");
    EXPECT_TRUE(m_pAdapter->ContainsPoint(C2DPoint(20, 20)));
    EXPECT_FALSE(m_pAdapter->ContainsPoint(C2DPoint(150, 20)));
    Mouse(NSLeftMouseDown, 150, 20);
    Mouse(NSLeftMouseUp, 150, 20);
    EXPECT_EQ((std::vector<std::string>{"LeftButtonDown", "LeftButtonUp", "LeftClick"}), behindTargets.m_Log);
    EXPECT_TRUE(m_Log.empty());
    behind.Destroy();
}

TEST_F(CLightWidgetAdapterTest, RootSizeAndAdapterSizeFollowEachOther)
{
    m_pRoot->SetSize(C2DSize(120, 60));
    dynamic_cast<Zolva::Core::CEventProvider&>(m_pRoot->Drawer().GetSizeEvent()).Notify();
    EXPECT_EQ(C2DSize(120, 60), m_pAdapter->GetSize());
    m_pAdapter->SetSize(C2DSize(80, 30));
    EXPECT_EQ(C2DSize(80, 30), m_pRoot->GetSize());
    m_pRoot->SetEnabled(false);
    EXPECT_FALSE(m_pAdapter->IsEnabled());
}

TEST_F(CLightWidgetAdapterTest, ClearWidgetsReleasesTheRecordsAndDeletesTheOwnedChildren)
{
    bool deleted = false;
    auto* a = new CRecordedLightWidget(&m_Log, "a", C2DRectangle(10, 10, 40, 40), CRGBColor(255, 0, 0), false,
                                       &deleted);
    m_pRoot->AddChild(a, true);
    Mouse(NSMouseMoved, 15, 15);
    Mouse(NSLeftMouseDown, 15, 15);
    m_Log.clear();
    m_pAdapter->ClearWidgets();
    EXPECT_TRUE(deleted);
    EXPECT_EQ((std::vector<std::string>{"a FocusLost"}), m_Log);
    EXPECT_EQ(nullptr, m_pAdapter->GetInputManager().GetFocus());
    EXPECT_EQ(nullptr, m_pAdapter->GetInputManager().GetCapture());
    EXPECT_EQ(nullptr, m_pAdapter->GetHoverWidget());
    EXPECT_EQ(nullptr, m_pAdapter->GetCursor());
    Mouse(NSLeftMouseDragged, 20, 20);
    Mouse(NSLeftMouseUp, 20, 20);
    EXPECT_EQ((std::vector<std::string>{"a FocusLost", "root LeftButtonUp"}), m_Log);
}

// Every light callback: the gestures delete the widget, or its host, in each of them.
const char* const kCallbacks[] = {"Enter",         "Move",       "LeftButtonDown", "FocusGained",    "Drag",
                                  "Leave",         "LeftButtonUp", "LeftClick",    "KeyDown",        "KeyUp",
                                  "Wheel",         "RightButtonDown", "RightButtonUp", "RightClick", "LeftDoubleClick",
                                  "FocusLost"};

TEST_F(CLightWidgetAdapterTest, AWidgetDeletedInItsOwnInputHandlingIsTouchedNoMore)
{
    // Under the address sanitizer: any touch of the deleted widget or its targets fails the test.
    for (const char* callback : kCallbacks)
    {
        SCOPED_TRACE(callback);
        bool deleted = false;
        auto* a = new CHandledLightWidget(&m_Log, C2DRectangle(10, 10, 40, 40), &deleted);
        m_pRoot->AddChild(a, true);
        // Compared with the records once it is gone.
        const Zolva::GUI::ILightWidget* const light = a;
        a->m_Handler = [&](const std::string& name) {
            if (!deleted && name == callback)
                delete a;
        };
        Gesture();
        EXPECT_TRUE(deleted);
        if (!deleted)
            delete a;
        EXPECT_NE(light, m_pAdapter->GetHoverWidget());
        EXPECT_NE(light, m_pAdapter->GetInputManager().GetCapture());
        EXPECT_NE(light, m_pAdapter->GetInputManager().GetFocus());
        m_Log.clear();
    }
}

// The host goes with its tree in the widget's handler, as when the widget's window closes; one window per case.
class CLightWidgetAdapterHostDeletionTest : public CLightWidgetAdapterTest,
                                            public ::testing::WithParamInterface<const char*>
{
};

TEST_P(CLightWidgetAdapterHostDeletionTest, TheDispatchTouchesNeitherTheWidgetNorTheHostAgain)
{
    // Under the address sanitizer: any touch of the deleted adapter, widget or targets fails the test.
    const std::string callback = GetParam();
    bool deleted = false;
    auto* a = new CHandledLightWidget(&m_Log, C2DRectangle(10, 10, 40, 40), &deleted);
    m_pRoot->AddChild(a, true);
    a->m_Handler = [this, callback](const std::string& name) {
        if (m_pAdapter && name == callback)
        {
            CLightWidgetAdapter* const adapter = m_pAdapter;
            m_pAdapter = nullptr;
            delete adapter;
        }
    };
    Gesture();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, m_pAdapter);
}

INSTANTIATE_TEST_SUITE_P(EveryCallback, CLightWidgetAdapterHostDeletionTest, ::testing::ValuesIn(kCallbacks),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
