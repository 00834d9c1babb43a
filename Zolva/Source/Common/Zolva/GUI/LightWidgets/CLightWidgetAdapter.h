#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/Core/Input/IKeyboardTarget.h"
#include "Zolva/GUI/Core/Input/IMouseTarget.h"
#include "Zolva/GUI/LightWidgets/IInputManager.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"

namespace Zolva {
namespace GUI {

class ILightWidget;

// The system widget that hosts one tree of light widgets: it paints the tree, keeps the root's size and enabled
// state in step with its own (both ways), and routes its native mouse and keyboard input to the light widget
// under the mouse, the one holding the capture or the one with the focus, in that widget's coordinates. The root
// is fixed for the adapter's lifetime and deleted with it when owned. GUI thread only.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    // Focus and capture of the tree; the host is the adapter.
    class CInputManager : public IInputManager
    {
    public:
        explicit CInputManager(CLightWidgetAdapter& host) : m_pFocus(nullptr), m_pCapture(nullptr), m_Host(host) {}

        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() const override { return m_pFocus; }
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() const override { return m_pCapture; }
        bool HasCapture(const ILightWidget* widget) const override { return widget == m_pCapture; }
        void ReleaseWidget(ILightWidget* widget) override;

    private:
        ILightWidget* m_pFocus;
        ILightWidget* m_pCapture;
        CLightWidgetAdapter& m_Host;
    };

    // Receives the native mouse callbacks (adapter coordinates) and delivers them into the tree. A widget may
    // leave the tree, or be deleted, in its handler, and the handler may delete the adapter (the host token then
    // expires): the delivery goes on only with what is still there.
    class CMouseTarget : public IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget* root, IInputManager& inputManager, const std::shared_ptr<const bool>& hostAlive)
            : m_pRoot(root), m_pHover(nullptr), m_InputManager(inputManager), m_HostAlive(hostAlive)
        {
        }

        void OnLeftButtonDown(const IMouseEvent& event) override { OnButtonDown(event, false); }
        void OnLeftButtonUp(const IMouseEvent& event) override { OnButtonUp(event, false); }
        void OnLeftClick(const IMouseEvent&) override {}
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override { OnButtonDown(event, true); }
        void OnRightButtonUp(const IMouseEvent& event) override { OnButtonUp(event, true); }
        void OnRightClick(const IMouseEvent&) override {}
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseHover(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

        ILightWidget* GetHover() const { return m_pHover; }
        void SetHover(ILightWidget* widget) { m_pHover = widget; }

    private:
        void OnButtonDown(const IMouseEvent& event, bool right);
        void OnButtonUp(const IMouseEvent& event, bool right);
        // The capture widget, else the widget at the event's position.
        ILightWidget* CaptureOrWidgetAt(const IMouseEvent& event) const;
        // Whether the widget's drawer hits the event's position.
        static bool Hits(ILightWidget& widget, const IMouseEvent& event);

        ILightWidget* m_pRoot;
        ILightWidget* m_pHover;
        IInputManager& m_InputManager;
        std::weak_ptr<const bool> m_HostAlive;
    };

    // Receives the native keyboard and focus callbacks and passes them to the focus widget.
    class CKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(IInputManager& inputManager) : m_InputManager(inputManager) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnCharacter(const IKeyEvent& event) override;
        bool WantsKeyEvent(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        // The adapter lost the native focus: no light widget keeps the focus or the capture.
        void OnFocusLost(const IEvent& event) override;

    private:
        IInputManager& m_InputManager;
    };

    CLightWidgetAdapter(ILightWidget* root, bool owned);
    // Stops following the root, deletes it when owned, then the system widget goes.
    ~CLightWidgetAdapter() override;

    void SetMouseSensitive(bool sensitive) override;
    // Sets the root's cursor; the adapter keeps none of its own.
    void SetCursor(const ICursor* cursor) override;
    // The cursor of the light widget under the mouse; none without one.
    ICursor* GetCursor() const override;
    bool CreateNative(IWidget& parent) override;
    // Only where a light widget is hit: clicks elsewhere reach the views behind.
    bool ContainsPoint(const Core::C2DPoint& point) const override;
    Graphics::I2DGraphics* GetGraphics() const override;
    IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardTarget; }
    virtual ILightWidget* GetRootWidget() { return m_Root.Get(); }
    void OnSize(const IEvent& event) override;
    void OnEnable(const IEvent& event) override;
    void OnDestroy(const IEvent& event) override;
    using CWidget::OnDestroy;

    // Releases focus, capture and hover, then deletes the root's owned children; adapter and root stay usable.
    void ClearWidgets();
    void OnRootSizeChanged();
    void OnRootEnabledChanged();
    // Drops the focus (telling the widget), the native focus, the capture and the hover widget.
    void ReleaseFocusAndHover();
    // True: the adapter's view takes the native focus; false: the window takes it back when the view has it.
    void SetNativeFocus(bool focus);

    // The light widget that takes mouse input at the point (in the widget's coordinates): the topmost shown child
    // whose rectangle holds the point (its left column and top row included, the column and row past its width and
    // height excluded) and which answers, else
    // the widget itself when it is enabled, mouse sensitive and hit; none when the widget is not shown.
    static ILightWidget* FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point);

    IInputManager& GetInputManager() { return m_InputManager; }
    ILightWidget* GetHoverWidget() const { return m_MouseTarget.GetHover(); }

private:
    Core::TOwnership<ILightWidget> m_Root;
    CInputManager m_InputManager;
    CMouseTarget m_MouseTarget;
    CKeyboardTarget m_KeyboardTarget;
    Core::TCommand<CLightWidgetAdapter> m_RootSizeCommand;
    Core::TCommand<CLightWidgetAdapter> m_RootEnabledCommand;
    bool m_ReleasingNativeFocus;
};

} // namespace GUI
} // namespace Zolva
