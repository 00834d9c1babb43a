/*
 * Implements the light-widget interface in memory, for code that moves, nests or queries such
 * widgets. The tree is held twice, as a parent pointer and as a child list, and AddChild,
 * RemoveChild and SetParent keep the two in step by calling one another. The host is stored at the
 * root of a tree, and the other widgets find it by asking upwards. Position changes are announced
 * to listeners, while size and hit test are left to the drawer.
 */
#pragma once

// A light widget for the tests of code that works on the light-widget interface: a tree with positions, own
// visibility, a host at the root and a fill drawer; input, focus, cursors and painting do nothing.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <algorithm>
#include <vector>

namespace WidgetTest {

class CTestLightWidget : public Zolva::GUI::ILightWidget
{
public:
    typedef Zolva::Core::C2DPoint C2DPoint;
    typedef Zolva::Core::C2DSize C2DSize;

    // The drawer keeps the size, so there is no second copy that could differ from it.
    explicit CTestLightWidget(const C2DSize& size = C2DSize(10, 10)) : m_Drawer(Zolva::Core::CRGBColor(0, 0, 0))
    {
        m_Drawer.SetSize(size);
    }
    // Leaves the parent's list, which would otherwise keep a pointer to a dead widget. As this
    // calls into the parent, a child has to be destroyed or detached before its parent goes.
    ~CTestLightWidget() override
    {
        if (m_pParent)
            m_pParent->RemoveChild(this);
    }

    bool IsEnabled() const override { return true; }
    Zolva::Core::IEventProvider& GetEnabledChangedEvent() override { return m_Unused; }
    void SetEnabled(bool) override {}
    C2DSize GetSize() const override { return m_Drawer.GetSize(); }
    Zolva::Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    void SetSize(const C2DSize& size) override { m_Drawer.SetSize(size); }

    NSWindow* GetNativeWindow() const override { return m_pHost ? m_pHost->GetNativeWindow() : nullptr; }
    void SetVisible(bool visible) override { m_Visible = visible; }
    bool IsVisible() const override { return m_Visible; }
    bool IsShown() const override
    {
        const Zolva::GUI::IWidget* host = GetHost();
        // Without a host the widget counts as not shown; testing host first keeps the call off a
        // null pointer.
        return m_Visible && host && host->IsShown();
    }
    Zolva::Core::IEventProvider& GetVisibilityChangedEvent() override { return m_Unused; }
    void SetPosition(const C2DPoint& position) override
    {
        // Setting the same position again notifies nobody, so a listener that writes the position
        // back does not loop.
        if (position == m_Position)
            return;
        // Stored before the event fires, so that listeners read the new position.
        m_Position = position;
        m_PositionEvent.Notify();
    }
    void Move(const Zolva::Core::C2DVector& offset) override
    {
        // Works on a copy and goes through SetPosition, so a move notifies like a direct change:
        // (10, 20) moved by (5, -5) gives (15, 15), and a zero offset stays silent.
        C2DPoint position = m_Position;
        position += offset;
        SetPosition(position);
    }
    C2DPoint GetPosition() const override { return m_Position; }
    void BringToFront() override {}
    bool IsTransparent() const override { return true; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    Zolva::Core::IEventProvider& GetFocusChangedEvent() override { return m_Unused; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Zolva::Core::IEventProvider& GetOpacityChangedEvent() override { return m_Unused; }
    Zolva::Core::TIArgEventProvider<const Zolva::GUI::IEvent&>& GetNativeEventProvider() override
    {
        return m_InputEvent;
    }

    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(const C2DPoint& point) const override { return m_Drawer.HitTest(point); }
    Zolva::Core::TIArgEventProvider<const C2DPoint&>& GetPointEvent() override { return m_PointEvent; }
    Zolva::Core::IEventProvider& GetMouseOverChangedEvent() override { return m_Unused; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void InvalidateRect(const Zolva::Core::C2DRectangle&) override {}
    void Invalidate() override {}
    void SetCursor(const Zolva::GUI::ICursor*) override {}
    Zolva::GUI::ICursor* GetCursor() const override { return nullptr; }
    // Adds the positions of the widget and its ancestors, the root included. A widget at (3, 4) in
    // a parent at (10, 20) below a root at (0, 0) gives (13, 24).
    C2DPoint GetAbsolutePosition() const override
    {
        C2DPoint position = m_Position;
        for (const ILightWidget* parent = m_pParent; parent; parent = parent->GetParent())
            position += Zolva::Core::C2DVector(parent->GetPosition().GetX(), parent->GetPosition().GetY());
        return position;
    }
    Zolva::Core::IEventProvider& GetPositionChangedEvent() override { return m_PositionEvent; }

    // Tells this widget's listeners first and then goes down the tree, since a move of an ancestor
    // changes the absolute position of everything below it. SetPosition itself notifies just its
    // own widget.
    void NotifyPositionChanged() override
    {
        m_PositionEvent.Notify();
        for (ILightWidget* child : m_Children)
            child->NotifyPositionChanged();
    }
    // A widget with a parent takes the host of its root; m_pHost counts only when there is no
    // parent.
    Zolva::GUI::IWidget* GetHost() const override { return m_pParent ? m_pParent->GetHost() : m_pHost; }
    Zolva::GUI::IInputManager* GetInputManager() const override { return nullptr; }
    void SetHost(Zolva::GUI::IWidget* host, Zolva::GUI::IInputManager*) override
    {
        // Must come before the host is stored, because SetParent clears m_pHost.
        SetParent(nullptr, false);
        m_pHost = host;
    }
    ILightWidget* GetParent() const override { return m_pParent; }
    void SetParent(ILightWidget* parent, bool owned) override
    {
        Zolva::GUI::ChangeParent(*this, m_pParent, parent, owned);
        // Below a parent the host comes from the root, and a detached widget has none until
        // SetHost is called.
        m_pHost = nullptr;
    }
    void AddChild(ILightWidget* child, bool owned) override
    {
        // Adding a child twice has no effect. The check also ends the recursion if the change of
        // parent below calls AddChild again.
        if (std::find(m_Children.begin(), m_Children.end(), child) != m_Children.end())
            return;
        // The child is listed before its parent changes, so a nested call finds it and returns.
        // The owned flag is just passed on; the list itself holds plain pointers.
        m_Children.push_back(child);
        child->SetParent(this, owned);
    }
    bool RemoveChild(ILightWidget* child) override
    {
        const auto found = std::find(m_Children.begin(), m_Children.end(), child);
        if (found == m_Children.end())
            return false;
        // Erased before the child is detached, so that a nested RemoveChild for the same child
        // finds nothing and stops.
        m_Children.erase(found);
        child->SetParent(nullptr, true);
        return false;
    }
    void RemoveAllChildren() override
    {
        // Each call shortens the list by one, so the loop ends. Walking with an iterator would not
        // work, as RemoveChild changes the list.
        while (!m_Children.empty())
            RemoveChild(m_Children.back());
    }
    Zolva::Containers::I2WaysIterator<ILightWidget*>* GetChildren() override { return nullptr; }
    Zolva::Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    const Zolva::Graphics::I2DGraphics* GetGraphics() const override { return &m_Drawer; }
    // Answers the widget's own drawer alone; children are not drawn through it.
    Zolva::Graphics::I2DGraphics* GetRecursiveGraphics() override { return &m_Drawer; }
    Zolva::GUI::IKeyboardTarget* GetLightKeyboardTarget() override { return nullptr; }
    Zolva::GUI::IMouseTarget* GetLightMouseTarget() override { return nullptr; }
    Zolva::Core::TIConstValue<EWidgetState>& GetState() override { return m_State; }
    void SetBuffered(bool) override {}
    bool IsBuffered() const override { return false; }

    // Its hit test answers true in the left half (see CFillDrawer).
    CFillDrawer m_Drawer;

private:
    // Shared by the change events that this class does not raise: enabled, visibility, focus,
    // opacity and mouse over.
    Zolva::Core::CEventProvider m_Unused;
    Zolva::Core::CEventProvider m_SizeEvent;
    Zolva::Core::CEventProvider m_PositionEvent;
    Zolva::Core::TArgEventProvider<const Zolva::GUI::IEvent&> m_InputEvent;
    Zolva::Core::TArgEventProvider<const C2DPoint&> m_PointEvent;
    Zolva::Core::TValue<EWidgetState, Zolva::Core::CEventProvider> m_State;
    C2DPoint m_Position;
    bool m_Visible = true;
    ILightWidget* m_pParent = nullptr;
    // Set through SetHost on the root of a tree and null in widgets that have a parent.
    Zolva::GUI::IWidget* m_pHost = nullptr;
    // In the order of adding, without duplicates.
    std::vector<ILightWidget*> m_Children;
};

} // namespace WidgetTest
