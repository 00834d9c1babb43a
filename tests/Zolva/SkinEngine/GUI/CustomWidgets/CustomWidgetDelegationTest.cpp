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
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiKeyboardHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiMouseHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using namespace Zolva::AppEngine;

namespace {

class CCWDKeyEvent : public virtual GUI::IKeyEvent, public GUI::Private::CDummyEvent
{
public:
    GUI::EKeyCode GetKeyCode() const override { return GUI::kKeyOther; }
    int GetCharacter() const override { return 'a'; }
    bool IsModifierDown(int) const override { return false; }
    bool IsValid() const override { return true; }
};

class CCWDMouseEvent : public virtual GUI::IMouseEvent, public GUI::Private::CDummyEvent
{
public:
    Core::C2DPoint GetPosition() const override { return Core::C2DPoint(3, 4); }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
};

class CCWDWheelEvent : public virtual GUI::IMouseWheelEvent, public GUI::Private::CDummyEvent
{
public:
    int GetDelta() const override { return 1; }
    bool IsModifierDown(int) const override { return false; }
};

// An application object whose three delegates record every call in one log and answer as configured.
class CCWDAppGui : public IAppGui, public IAppGuiGraphics, public IAppGuiKeyboardHandler, public IAppGuiMouseHandler
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override { std::swap(log, m_pLog); return log; }
    bool Connect(IAppGuiConnect&) override { return true; }
    void Disconnect() override {}
    IAppGuiGraphics* GetGraphics() override { return m_HasGraphics ? this : nullptr; }
    IAppGuiKeyboardHandler* GetKeyboardHandler() override { return m_HasKeyboard ? this : nullptr; }
    IAppGuiMouseHandler* GetMouseHandler() override { return m_HasMouse ? this : nullptr; }

    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    void SetWidth(int width) override { m_Width = width; m_Log.push_back("width " + std::to_string(width)); }
    void SetHeight(int height) override { m_Height = height; m_Log.push_back("height " + std::to_string(height)); }
    void Draw(CGContextRef context) override { m_DrawnContext = context; m_Log.push_back("draw"); }
    bool IsTransparent() const override { return m_Transparent; }
    bool HitTest(int x, int y) const override { m_HitX = x; m_HitY = y; return m_Answer; }

    bool WantsKeyEvent(const GUI::IKeyEvent&) override { return Record("wants"); }
    bool OnKeyDown(const GUI::IKeyEvent&) override { return Record("key down"); }
    bool OnKeyUp(const GUI::IKeyEvent&) override { return Record("key up"); }
    void OnFocusGained() override { Record("focus gained"); }
    void OnFocusLost() override { Record("focus lost"); }

    bool OnLeftButtonDown(const GUI::IMouseEvent&) override { return Record("left down"); }
    bool OnLeftButtonUp(const GUI::IMouseEvent&) override { return Record("left up"); }
    bool OnLeftClick(const GUI::IMouseEvent&) override { return Record("left click"); }
    bool OnLeftDoubleClick(const GUI::IMouseEvent&) override { return Record("left double"); }
    bool OnRightButtonDown(const GUI::IMouseEvent&) override { return Record("right down"); }
    bool OnRightButtonUp(const GUI::IMouseEvent&) override { return Record("right up"); }
    bool OnRightClick(const GUI::IMouseEvent&) override { return Record("right click"); }
    bool OnRightDoubleClick(const GUI::IMouseEvent&) override { return Record("right double"); }
    bool OnMouseEnter(const GUI::IMouseEvent&) override { return Record("enter"); }
    bool OnMouseMove(const GUI::IMouseEvent&) override { return Record("move"); }
    bool OnMouseHover(const GUI::IMouseEvent&) override { return Record("hover"); }
    bool OnMouseLeave(const GUI::IEvent&) override { return Record("leave"); }
    bool OnMouseDrag(const GUI::IMouseEvent&) override { return Record("drag"); }
    bool OnMouseWheel(const GUI::IMouseWheelEvent&) override { return Record("wheel"); }

    bool Record(const char* what)
    {
        m_Log.push_back(what);
        return m_Answer;
    }

    bool m_HasGraphics = true;
    bool m_HasKeyboard = true;
    bool m_HasMouse = true;
    bool m_Answer = true;
    bool m_Transparent = false;
    int m_Width = 7;
    int m_Height = 9;
    mutable int m_HitX = -100;
    mutable int m_HitY = -100;
    CGContextRef m_DrawnContext = nullptr;
    Core::IMessageLog* m_pLog = nullptr;
    std::vector<std::string> m_Log;
};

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
    EXPECT_EQ(surface->GetNativeContext(), app.m_DrawnContext);
}

TEST(CustomWidgetGraphics, HitTestAndTransparencyAreTheDelegatesAnswers)
{
    CCWDAppGui app;
    CCustomWidgetGraphics graphics(&app);
    for (bool answer : {false, true})
    {
        app.m_Answer = answer;
        app.m_Transparent = answer;
        EXPECT_EQ(answer, graphics.HitTest(Core::C2DPoint(5, -2)));
        EXPECT_EQ(answer, graphics.IsTransparent());
    }
    EXPECT_EQ(5, app.m_HitX);
    EXPECT_EQ(-2, app.m_HitY);
}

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
        const int expectedNotifications = (c.width != 0 || c.height != 0) ? 1 : 0;
        EXPECT_EQ(expectedNotifications, listener.m_Count) << c.width << " x " << c.height;
        graphics.GetSizeEvent().RemoveListener(&listener);
    }
}

TEST(CustomWidgetKeyboardHandler, KeysAndFocusReachTheDelegateAndItsWantsAnswerIsFinal)
{
    CCWDKeyEvent key;
    GUI::Private::CDummyEvent focus;
    for (bool answer : {true, false})
    {
        CCWDAppGui app;
        app.m_Answer = answer;
        CCustomWidgetKeyboardHandler handler(&app);
        EXPECT_EQ(answer, handler.WantsKeyEvent(key));
        handler.OnKeyDown(key);
        handler.OnKeyUp(key);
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
        EXPECT_FALSE(handler->WantsKeyEvent(key));
        handler->OnKeyDown(key);
        handler->OnKeyUp(key);
        handler->OnFocusGained(focus);
        handler->OnFocusLost(focus);
    }
    EXPECT_TRUE(app.m_Log.empty());
}

TEST(CustomWidgetMouseHandler, EachOfTheFourteenCallbacksReachesTheSameDelegateOperation)
{
    CCWDMouseEvent mouse;
    CCWDWheelEvent wheel;
    GUI::Private::CDummyEvent leave;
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
    for (CCustomWidgetMouseHandler* handler : {&noDelegate, &noObject})
    {
        handler->OnLeftClick(mouse);
        handler->OnMouseWheel(wheel);
    }
    EXPECT_TRUE(app.m_Log.empty());
}
