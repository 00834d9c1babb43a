/*
 * Checks the wrapper that makes an application object usable as a widget in a tree. Calls run both
 * ways: size, hit tests, input and disconnection go from the wrapper to the object, while redraw
 * requests come back through the notifier interface. The wrapper owns its object, so the tests
 * keep plain pointers and must not use the object after deleting the wrapper. A wrapper holding no
 * object has to work as a widget too.
 */
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetWrapper.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CustomWidgetTestSupport.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CustomWidgetTest;

namespace {

class CCustomWidgetWrapperTest : public WidgetTest::CLightWidgetFixture
{
};

} // namespace

TEST_F(CCustomWidgetWrapperTest, TheObjectsInvalidateRectRedrawsThatRectangleOfTheWidget)
{
    auto* app = new CCWDAppGui();
    auto* wrapper = new CCustomWidgetWrapper(app);
    wrapper->SetPosition(Core::C2DPoint(10, 20));
    wrapper->SetSize(Core::C2DSize(50, 40));
    m_pRoot->AddChild(wrapper, true);
    std::vector<Core::C2DRectangle> redrawn;
    ZolvaTest::TFunctionArgCommand<const Core::C2DRectangle&> record(
        [&](const Core::C2DRectangle& rectangle) { redrawn.push_back(rectangle); });
    wrapper->GetRedrawEvent().AddListener(record);
    // Called through the notifier interface, which is the view of the wrapper that an application
    // object gets.
    IAppGuiNotifier& notifier = *wrapper;
    // The rectangle is relative to the widget: although the wrapper sits at (10, 20), the listener
    // receives (5, 6, 7, 8) unshifted.
    notifier.InvalidateRect(5, 6, 7, 8);
    // The listener is a local of this test, so it is taken off before it goes out of scope.
    wrapper->GetRedrawEvent().RemoveListener(&record);
    ASSERT_EQ(1u, redrawn.size());
    EXPECT_EQ(Core::C2DRectangle(5, 6, 7, 8), redrawn[0]);
}

TEST_F(CCustomWidgetWrapperTest, DrawerAndInputTargetsAreTheObjectsDelegates)
{
    auto* app = new CCWDAppGui();
    auto* wrapper = new CCustomWidgetWrapper(app);
    m_pRoot->AddChild(wrapper, true);
    wrapper->SetSize(Core::C2DSize(30, 25));
    EXPECT_EQ(30, app->m_Width);
    EXPECT_EQ(25, app->m_Height);
    app->m_Answer = true;
    EXPECT_TRUE(wrapper->HitTest(Core::C2DPoint(1, 2)));
    CCWDMouseEvent mouse;
    CCWDKeyEvent key;
    wrapper->GetMouseTarget()->OnLeftClick(mouse);
    wrapper->GetKeyboardTarget()->OnKeyDown(key);
    // The first two entries come from SetSize above. The hit test leaves no entry, so its only
    // evidence is the returned answer.
    EXPECT_EQ((std::vector<std::string>{"width 30", "height 25", "left click", "key down"}), app->m_Log);
}

TEST_F(CCustomWidgetWrapperTest, DisconnectReachesTheObjectAndDestructionLeavesTheTreeThenDeletesIt)
{
    bool destroyed = false;
    auto* app = new CCWDAppGui();
    app->m_pDestroyed = &destroyed;
    auto* wrapper = new CCustomWidgetWrapper(app);
    EXPECT_EQ(app, wrapper->GetAppGui());
    m_pRoot->AddChild(wrapper, true);
    Core::IDisconnect& connection = *wrapper;
    connection.Disconnect();
    EXPECT_EQ(std::vector<std::string>{"disconnect"}, app->m_Log);
    // Deleted while still a child of the root. From here on app dangles too, which is why the
    // outcome is read from the local flag.
    delete wrapper;
    EXPECT_TRUE(destroyed);
    // The parent no longer lists it: invalidating the root walks the remaining children safely.
    m_pRoot->Invalidate();
    Display();
}

TEST_F(CCustomWidgetWrapperTest, AWrapperWithoutObjectIsAnEmptyTransparentWidgetThatIgnoresDisconnect)
{
    auto* wrapper = new CCustomWidgetWrapper(nullptr);
    m_pRoot->AddChild(wrapper, true);
    // Setting a size must work although there is no delegate to pass it on to.
    wrapper->SetSize(Core::C2DSize(10, 10));
    EXPECT_EQ(nullptr, wrapper->GetAppGui());
    EXPECT_TRUE(wrapper->GetGraphics()->IsTransparent());
    EXPECT_FALSE(wrapper->HitTest(Core::C2DPoint(1, 1)));
    wrapper->Disconnect();
    Display();
}
