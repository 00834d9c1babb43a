/*
 * Input events with fixed answers and a recording application object, for tests of custom widgets.
 * The object is its own graphics, keyboard and mouse delegate: a getter returns the object itself
 * while its flag is set, else null. The input callbacks pass through Record, which appends a text
 * to m_Log and returns m_Answer. A test therefore sets the public fields, drives the widget, then
 * compares the log and the kept values.
 */
#pragma once

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiKeyboardHandler.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiMouseHandler.h"

#include <string>
#include <utility>
#include <vector>

namespace CustomWidgetTest {

using namespace Zolva;
using namespace Zolva::AppEngine;


class CCWDKeyEvent : public virtual GUI::IKeyEvent, public GUI::Private::CDummyEvent
{
public:
    GUI::EKeyCode GetKeyCode() const override { return GUI::kKeyOther; }
    int GetCharacter() const override { return 'a'; }
    bool IsModifierDown(int) const override { return false; }
    bool IsValid() const override { return true; }
};

// The coordinates differ, so a handler that swaps x and y shows (4, 3) where (3, 4) is expected.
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
    // The write happens during destruction, so the bool a test points to must outlive this object.
    // Null means nobody is asking.
    ~CCWDAppGui() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    // The swap stores the new log and leaves the former one in the parameter, which is then
    // returned. The first call gives null.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override { std::swap(log, m_pLog); return log; }
    // m_Answer decides this result too: set to false it makes the connection report failure, while
    // "connect" is still logged.
    bool Connect(IAppGuiConnect&) override { return Record("connect"); }
    void Disconnect() override { Record("disconnect"); }
    IAppGuiGraphics* GetGraphics() override { return m_HasGraphics ? this : nullptr; }
    IAppGuiKeyboardHandler* GetKeyboardHandler() override { return m_HasKeyboard ? this : nullptr; }
    IAppGuiMouseHandler* GetMouseHandler() override { return m_HasMouse ? this : nullptr; }

    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    // The value becomes part of the entry, so SetWidth(40) logs "width 40", even when the width
    // was 40 before.
    void SetWidth(int width) override { m_Width = width; m_Log.push_back("width " + std::to_string(width)); }
    void SetHeight(int height) override { m_Height = height; m_Log.push_back("height " + std::to_string(height)); }
    void Draw(CGContextRef context) override { m_DrawnContext = context; m_Log.push_back("draw"); }
    bool IsTransparent() const override { return m_Transparent; }
    // Only the position is kept, which is why both fields are mutable. No text is logged, so hit
    // tests leave a compared log unchanged.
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

    // Logs before answering, so a call answered with false is in the log as well. The void
    // callbacks drop the result.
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
    // Stays at -100 until the first HitTest, so a test can tell that none was made.
    mutable int m_HitX = -100;
    mutable int m_HitY = -100;
    CGContextRef m_DrawnContext = nullptr;
    Core::IMessageLog* m_pLog = nullptr;
    bool* m_pDestroyed = nullptr;
    std::vector<std::string> m_Log;
};

} // namespace CustomWidgetTest
