// The pushable widget state on a light widget hosted in a headless window, and the pushable drawer following it.

#include "Zolva/Widgets/CPushableWidgetState.h"

#include "Support/TestCommands.h"
#include "Zolva/Graphics/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include <memory>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using namespace Zolva::DataModel::GUIWidgets;

// A light widget with the pushable state and drawer, as the pushable skin widgets hold them.
class CPushableTestWidget : public WidgetTest::CRecordedLightWidget
{
public:
    explicit CPushableTestWidget(std::vector<std::string>* log)
        : CRecordedLightWidget(log, "pushable", C2DRectangle(20, 20, 40, 30)), m_State(*this), m_Drawer(m_State)
    {
    }
    CPushableWidgetState m_State;
    CPushableImageWidgetGraphics m_Drawer;
};

class CPushableWidgetStateTest : public WidgetTest::CLightWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CLightWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        m_pWidget = new CPushableTestWidget(&m_Log);
        m_pRoot->AddChild(m_pWidget, true);
        m_pWidget->m_State.GetValueChangedEvent().AddListener(m_ValueCount);
        m_pWidget->m_State.GetPushedChangedEvent().AddListener(m_PushedCount);
    }
    int Value() const { return m_pWidget->m_State.GetValue(); }

    CPushableTestWidget* m_pWidget = nullptr;
    int m_Values = 0;
    int m_Pusheds = 0;
    ZolvaTest::CFunctionCommand m_ValueCount{[this] { ++m_Values; }};
    ZolvaTest::CFunctionCommand m_PushedCount{[this] { ++m_Pusheds; }};
};

TEST_F(CPushableWidgetStateTest, DisabledWinsOverPushedWhichWinsOverHoverAndFocus)
{
    CPushableWidgetState& state = m_pWidget->m_State;
    EXPECT_EQ(PushableWidget::StateNormal, Value());
    EXPECT_FALSE(state.IsPushed());
    m_pWidget->SetFocus(true);
    EXPECT_EQ(PushableWidget::StateFocus, Value());
    Mouse(NSMouseMoved, 30, 30);
    EXPECT_EQ(PushableWidget::StateHover, Value());
    state.SetPushed(true);
    EXPECT_EQ(PushableWidget::StatePushed, Value());
    // Disabled while the button is held: the disabled look; enabled again while still held: the pushed look.
    m_pWidget->SetEnabled(false);
    EXPECT_EQ(PushableWidget::StateDisabled, Value());
    EXPECT_TRUE(state.IsPushed());
    m_pWidget->SetEnabled(true);
    EXPECT_EQ(PushableWidget::StatePushed, Value());
    state.SetPushed(false);
    EXPECT_EQ(PushableWidget::StateHover, Value());
    Mouse(NSMouseMoved, 150, 80);
    EXPECT_EQ(PushableWidget::StateFocus, Value());
    m_pWidget->SetFocus(false);
    EXPECT_EQ(PushableWidget::StateNormal, Value());
    EXPECT_EQ(8, m_Values);
    EXPECT_EQ(2, m_Pusheds);
}

TEST_F(CPushableWidgetStateTest, SetPushedWithTheCurrentFlagNotifiesNothing)
{
    CPushableWidgetState& state = m_pWidget->m_State;
    state.SetPushed(false);
    EXPECT_EQ(0, m_Values);
    EXPECT_EQ(0, m_Pusheds);
    state.SetPushed(true);
    state.SetPushed(true);
    EXPECT_EQ(1, m_Values);
    EXPECT_EQ(1, m_Pusheds);
    // Pushed while disabled: the look stays disabled, only the flag changes.
    m_pWidget->SetEnabled(false);
    state.SetPushed(false);
    EXPECT_EQ(PushableWidget::StateDisabled, Value());
    EXPECT_EQ(2, m_Values);
    EXPECT_EQ(2, m_Pusheds);
    // Update recomputes without a change: nothing is notified.
    state.Update();
    EXPECT_EQ(2, m_Values);
}

TEST_F(CPushableWidgetStateTest, TheDrawerShowsTheStatesImageAndAnEmptySlotIsNeverHit)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> normal(GraphicsTest::NewImage(40, 30));
    std::unique_ptr<Zolva::Graphics::ISharedImage> pushed(GraphicsTest::NewImage(40, 30));
    CPushableImageWidgetGraphics& drawer = m_pWidget->m_Drawer;
    drawer.SetImage(PushableWidget::StateNormal, *normal, nullptr);
    drawer.SetImage(PushableWidget::StatePushed, *pushed, nullptr);
    drawer.FitSize();
    EXPECT_EQ(PushableWidget::StateNormal, drawer.GetImageDrawer().GetImageIndex());
    EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 5)));
    m_pWidget->m_State.SetPushed(true);
    EXPECT_EQ(PushableWidget::StatePushed, drawer.GetImageDrawer().GetImageIndex());
    EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 5)));
    // No disabled image: the disabled widget draws nothing and is not hit.
    m_pWidget->SetEnabled(false);
    EXPECT_EQ(PushableWidget::StateDisabled, drawer.GetImageDrawer().GetImageIndex());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(5, 5)));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST_F(CPushableWidgetStateTest, TheStateStopsFollowingTheWidgetWhenDestroyed)
{
    auto* widget = new WidgetTest::CRecordedLightWidget(&m_Log, "plain", C2DRectangle(0, 0, 10, 10));
    m_pRoot->AddChild(widget, true);
    {
        CPushableWidgetState state(*widget);
        widget->SetEnabled(false);
        EXPECT_EQ(PushableWidget::StateDisabled, state.GetValue());
    }
    widget->SetEnabled(true); // a listener left behind would run on the destroyed state
}

} // namespace
