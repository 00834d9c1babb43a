#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/IInputManager.h"

#include "Zolva/GUI/Support/LightWidgetFixture.h"

namespace {

using namespace WidgetTest;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::GUI::CLightWidgetAdapter;

class CLightWidgetAdapterTest : public CLightWidgetFixture
{
};

TEST_F(CLightWidgetAdapterTest, PressDragOutAndReleaseGiveTheButtonUpAndTheClickToThePressedWidget)
{
    Add("a", C2DRectangle(10, 10, 40, 40));
    Mouse(NSLeftMouseDown, 15, 15);
    Mouse(NSLeftMouseDragged, 150, 80);
    Mouse(NSLeftMouseUp, 150, 80);
    EXPECT_EQ((std::vector<std::string>{"a LeftButtonDown", "a FocusGained", "a Drag", "a LeftButtonUp",
                                        "a LeftClick"}),
              m_Log);
    // A press on the root and a release over a: the root holds the capture and gets both.
    m_Log.clear();
    Mouse(NSLeftMouseDown, 20, 80);
    Mouse(NSLeftMouseUp, 15, 15);
    EXPECT_EQ((std::vector<std::string>{"root LeftButtonDown", "a FocusLost", "root FocusGained", "root LeftButtonUp",
                                        "root LeftClick"}),
              m_Log);
}

TEST_F(CLightWidgetAdapterTest, MovingFromOneWidgetToAnotherLeavesTheFirstBeforeEnteringTheSecond)
{
    Add("a", C2DRectangle(10, 10, 40, 40));
    Add("b", C2DRectangle(60, 10, 40, 40));
    Mouse(NSMouseMoved, 15, 15);
    Mouse(NSMouseMoved, 65, 17);
    // The left and top edges are outside: a point on b's left edge still belongs to the root.
    Mouse(NSMouseMoved, 60, 17);
    // The view's own enter comes with a move; further moves only enter the new widget.
    EXPECT_EQ((std::vector<std::string>{"a Enter 5,5", "a Move 5,5", "a Leave", "b Enter 5,7", "b Leave",
                                        "root Enter 60,17"}),
              m_Log);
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
    ObjCSend<void>(m_pAdapter->GetNativeHandle(), "retain");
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

} // namespace
