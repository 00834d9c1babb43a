/*
 * Checks the three adapters that pass a widget's drawing, keyboard and mouse calls on to an
 * application object's delegates. Each adapter is built directly on a recording object, without a
 * widget tree, and the object's log shows which calls arrived and in what order. Each adapter is
 * also run with a null object and with an object that lacks the delegate in question; both must
 * act alike and leave the log empty.
 */
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetKeyboardHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetMouseHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CustomWidgetTestSupport.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiKeyboardHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiMouseHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace CustomWidgetTest;

namespace {

// Counts how often the size event fires, so that a missing and a repeated notification can be told
// apart.
class CCWDSizeListener : public Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

} // namespace

TEST(CustomWidgetGraphics, DrawsThroughTheDelegateIntoTheSurfacesNativeContext)
{
    CCWDAppGui app;
    CCustomWidgetGraphics graphics(&app);
    Graphics::CDIBBitmap bitmap(Core::C2DSize(4, 4), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.GetSurface());
    ASSERT_TRUE(surface);
    graphics.Draw(*surface, nullptr);
    EXPECT_EQ(std::vector<std::string>{"draw"}, app.m_Log);
    // The delegate must get the context of the very surface passed to Draw, so the two are
    // compared while that surface is still alive.
    EXPECT_EQ(surface->GetNativeContext(), app.m_DrawnContext);
}

TEST(CustomWidgetGraphics, HitTestAndTransparencyAreTheDelegatesAnswers)
{
    CCWDAppGui app;
    CCustomWidgetGraphics graphics(&app);
    // Both answers are tried, so an adapter returning a fixed value would fail in one of the
    // rounds.
    for (bool answer : {false, true})
    {
        app.m_Answer = answer;
        app.m_Transparent = answer;
        EXPECT_EQ(answer, graphics.HitTest(Core::C2DPoint(5, -2)));
        EXPECT_EQ(answer, graphics.IsTransparent());
    }
    // The point reaches the delegate unchanged, its negative coordinate included; hit testing does
    // not clamp as SetSize does.
    EXPECT_EQ(5, app.m_HitX);
    EXPECT_EQ(-2, app.m_HitY);
}

// Two separate causes, a null object and an object without a drawing delegate, must give the same
// fallback behaviour.
TEST(CustomWidgetGraphics, WithoutObjectOrDrawingDelegateDrawsNothingIsNeverHitAndIsTransparent)
{
    CCWDAppGui app;
    app.m_HasGraphics = false;
    std::unique_ptr<CCustomWidgetGraphics> noDelegate(new CCustomWidgetGraphics(&app));
    std::unique_ptr<CCustomWidgetGraphics> noObject(new CCustomWidgetGraphics(nullptr));
    Graphics::CDIBBitmap bitmap(Core::C2DSize(4, 4), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.GetSurface());
    ASSERT_TRUE(surface);
    for (CCustomWidgetGraphics* graphics : {noDelegate.get(), noObject.get()})
    {
        graphics->Draw(*surface, nullptr);
        EXPECT_FALSE(graphics->HitTest(Core::C2DPoint(1, 1)));
        EXPECT_TRUE(graphics->IsTransparent());
        // The size is kept by the graphics object itself, so it can be read back even with no
        // delegate to tell.
        graphics->SetSize(Core::C2DSize(12, 13));
        EXPECT_EQ(Core::C2DSize(12, 13), graphics->GetSize());
    }
    EXPECT_TRUE(app.m_Log.empty());
}

TEST(CustomWidgetGraphics, SetSizeTellsTheDelegateNegativeSidesAsZeroAndStoresTheSizeAsGiven)
{
    struct SCase
    {
        int width, height, delegateWidth, delegateHeight;
    };
    // Each row gives the size set and then what the delegate must see. For {-5, 8, 0, 8} the
    // delegate is told 0 x 8 while GetSize still returns -5 x 8; each side is clamped on its own.
    const SCase cases[] = {{20, 30, 20, 30}, {-5, 8, 0, 8}, {6, -1, 6, 0}, {-3, -4, 0, 0}, {0, 0, 0, 0}};
    for (const SCase& c : cases)
    {
        CCWDAppGui app;
        CCustomWidgetGraphics graphics(&app);
        CCWDSizeListener listener;
        graphics.GetSizeEvent().AddListener(&listener);
        graphics.SetSize(Core::C2DSize(c.width, c.height));
        EXPECT_EQ(c.delegateWidth, app.m_Width) << c.width;
        EXPECT_EQ(c.delegateHeight, app.m_Height) << c.height;
        EXPECT_EQ(Core::C2DSize(c.width, c.height), graphics.GetSize());
        // A new graphics object gets no notification for 0 x 0, as that changes nothing. Any other
        // row gives exactly one, even when both sides change.
        const int expectedNotifications = (c.width != 0 || c.height != 0) ? 1 : 0;
        EXPECT_EQ(expectedNotifications, listener.m_Count) << c.width << " x " << c.height;
        // The listener was declared after the graphics object and is destroyed before it, so it is
        // removed first to leave no dangling pointer in the event.
        graphics.GetSizeEvent().RemoveListener(&listener);
    }
}

TEST(CustomWidgetKeyboardHandler, KeysAndFocusReachTheDelegateAndItsWantsAnswerIsFinal)
{
    CCWDKeyEvent key;
    GUI::Private::CDummyEvent focus;
    // The answer only decides what WantsKeyEvent returns. The later calls are delivered in both
    // rounds, so the expected log is the same.
    for (bool answer : {true, false})
    {
        CCWDAppGui app;
        app.m_Answer = answer;
        CCustomWidgetKeyboardHandler handler(&app);
        EXPECT_EQ(answer, handler.WantsKeyEvent(key));
        handler.OnKeyDown(key);
        handler.OnKeyUp(key);
        // This call leaves no entry: six calls follow the construction, apart from it five are
        // logged, and the expected list has no character entry.
        handler.OnCharacter(key);
        handler.OnFocusGained(focus);
        handler.OnFocusLost(focus);
        EXPECT_EQ((std::vector<std::string>{"wants", "key down", "key up", "focus gained", "focus lost"}), app.m_Log);
    }
}

TEST(CustomWidgetKeyboardHandler, WithoutObjectOrKeyboardDelegateTheDefaultTargetLeavesKeysToTheSystem)
{
    CCWDKeyEvent key;
    GUI::Private::CDummyEvent focus;
    CCWDAppGui app;
    app.m_HasKeyboard = false;
    CCustomWidgetKeyboardHandler noDelegate(&app);
    CCustomWidgetKeyboardHandler noObject(nullptr);
    for (CCustomWidgetKeyboardHandler* handler : {&noDelegate, &noObject})
    {
        // With no delegate to ask, the answer is false, so the key is not claimed.
        EXPECT_FALSE(handler->WantsKeyEvent(key));
        handler->OnKeyDown(key);
        handler->OnKeyUp(key);
        handler->OnFocusGained(focus);
        handler->OnFocusLost(focus);
    }
    // Covers the object that lacks a keyboard delegate: although the adapter holds it, nothing may
    // have been called on it.
    EXPECT_TRUE(app.m_Log.empty());
}

// Every callback has its own text in the log, so one forwarded to the wrong operation, or sent
// twice, breaks the comparison.
TEST(CustomWidgetMouseHandler, EachOfTheFourteenCallbacksReachesTheSameDelegateOperation)
{
    CCWDMouseEvent mouse;
    CCWDWheelEvent wheel;
    GUI::Private::CDummyEvent leave;
    // The handler forwards the calls whatever the delegate answers; a false answer must not hold
    // back the ones that follow.
    for (bool answer : {true, false})
    {
        CCWDAppGui app;
        app.m_Answer = answer;
        CCustomWidgetMouseHandler handler(&app);
        handler.OnLeftButtonDown(mouse);
        handler.OnLeftButtonUp(mouse);
        handler.OnLeftClick(mouse);
        handler.OnLeftDoubleClick(mouse);
        handler.OnRightButtonDown(mouse);
        handler.OnRightButtonUp(mouse);
        handler.OnRightClick(mouse);
        handler.OnRightDoubleClick(mouse);
        handler.OnMouseEnter(mouse);
        handler.OnMouseMove(mouse);
        handler.OnMouseHover(mouse);
        // Leaving takes a plain event, unlike the neighbouring callbacks, which get a mouse event.
        handler.OnMouseLeave(leave);
        handler.OnMouseDrag(mouse);
        handler.OnMouseWheel(wheel);
        EXPECT_EQ((std::vector<std::string>{"left down", "left up", "left click", "left double", "right down",
                                            "right up", "right click", "right double", "enter", "move", "hover",
                                            "leave", "drag", "wheel"}),
                  app.m_Log);
    }
}

TEST(CustomWidgetMouseHandler, WithoutObjectOrMouseDelegateNothingIsCalled)
{
    CCWDMouseEvent mouse;
    CCWDWheelEvent wheel;
    CCWDAppGui app;
    app.m_HasMouse = false;
    CCustomWidgetMouseHandler noDelegate(&app);
    CCustomWidgetMouseHandler noObject(nullptr);
    // One click and one wheel event stand for the two event types; both handlers must take them
    // without a delegate to pass them to.
    for (CCustomWidgetMouseHandler* handler : {&noDelegate, &noObject})
    {
        handler->OnLeftClick(mouse);
        handler->OnMouseWheel(wheel);
    }
    EXPECT_TRUE(app.m_Log.empty());
}
