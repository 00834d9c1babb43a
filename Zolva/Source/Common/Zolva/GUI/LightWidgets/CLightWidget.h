#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/GUI/Core/TObjectState.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/Graphics/Bitmaps/CPixelReservation.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Zolva {
namespace Graphics {
class IBitmap;
class IDrawSurface;
class ISimple2DRegion;
} // namespace Graphics

namespace GUI {

// The light widget: children in z-order (first at the bottom), visibility, enabled state, mouse sensitivity,
// opacity, position, the computed widget state, a cursor, and invalidation cut down by the ancestors and by the
// opaque siblings above before it reaches the host. A concrete widget supplies its drawer (GetGraphics), calls
// ConnectGraphics as the last step of its constructor and DisconnectGraphics as the first step of its destructor.
//
// Ownership: owned children (added with the owned flag) are deleted with the widget or by RemoveAllChildren; the
// widget owns its cursor (a clone), its subtree drawer and that drawer's bitmap; the drawer belongs to the
// concrete class. A widget that leaves its tree first leaves the focus, capture and hover records of the tree's
// adapter, with its whole subtree. GUI thread only; listeners run synchronously. A user target or listener may
// delete the widget while it handles the widget's input: the light targets then return at once.
//
// The enabled, visible and opacity state with its events comes from TObjectState: enabling recomputes the widget
// state, the widget is invalidated where it was before it hides and where it is once it shows, an opacity change
// (not clamped) invalidates a shown widget.
class CLightWidget : public TObjectState<ILightWidget, CLightWidget>
{
    friend class TObjectState<ILightWidget, CLightWidget>;

public:
    // A child record: the widget and whether the parent owns it.
    class CChild : public Core::TOwnership<ILightWidget>
    {
    public:
        CChild(ILightWidget* widget, bool owned) : Core::TOwnership<ILightWidget>(widget, owned), m_pWidget(widget) {}
        ILightWidget* m_pWidget;
    };
    typedef std::list<CChild*> Children;

    // The drawer of the widget and its subtree: the own drawer, then the visible children bottom to top, each
    // clipped to its rectangle; through a bitmap when the widget is buffered or translucent. The bitmap counts in
    // the pixel budget given (see SetPixelBudget); one the budget refuses is not made, and the tree is then drawn
    // straight onto the surface, at full opacity (a translucent widget past the budget shows opaque).
    class CRecursiveGraphics : public Graphics::I2DGraphics
    {
    public:
        explicit CRecursiveGraphics(CLightWidget& owner);
        ~CRecursiveGraphics() override;
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

        void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
        // The own drawer, then the children through their subtree drawers (visibility not consulted).
        bool HitTest(const Core::C2DPoint& point) const override;
        RedrawEvent& GetRedrawEvent() override { return m_RedrawEvent; }
        bool IsTransparent() const override;
        Core::C2DSize GetSize() const override;
        void SetSize(const Core::C2DSize& size) override;
        Core::IEventProvider& GetSizeEvent() override;

        void SetBuffered(bool buffered);
        bool IsBuffered() const { return m_Buffered; }
        // The own drawer and the visible children, without the opacity and the buffer.
        void DrawTree(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
        // The widget asked for a redraw: the buffer is dirty; the rectangle goes on to the listeners.
        void OnWidgetRedraw(const Core::C2DRectangle& rectangle);
        const Graphics::IBitmap* GetCachedBitmap() const { return m_pBitmap; }
        // The budget the bitmap counts in from now on (null: none); a kept bitmap is counted there, or deleted
        // when it does not fit.
        void SetPixelBudget(std::shared_ptr<Graphics::IPixelBudget> budget);
        // Counts the bitmap of the widget's present size when the widget, visible, draws through one (buffered, or
        // translucent and not invisible): true when it fits or none is needed, false when the budget refuses it.
        // Makes no bitmap.
        bool ReserveBitmap();

    private:
        void DeleteBitmap();

        CLightWidget& m_Owner;
        Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawEvent;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_OnWidgetRedraw;
        bool m_Buffered;
        Graphics::IBitmap* m_pBitmap;
        bool m_Dirty;
        Graphics::CPixelReservation m_Reservation;
    };

    // Where the adapter delivers mouse input (positions in the widget's coordinates): updates the hover state,
    // passes the call to the user target, notifies the input event, then takes the focus on a press.
    class CLightMouseTarget : public IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget& owner) : m_Owner(owner), m_MouseOver(false), m_AutoFocus(false) {}

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnLeftClick(const IMouseEvent& event) override;
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent& event) override;
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseHover(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

        bool IsMouseOver() const { return m_MouseOver; }
        bool IsAutoFocus() const { return m_AutoFocus; }
        void SetAutoFocusFlag(bool autoFocus) { m_AutoFocus = autoFocus; }

    private:
        void SetMouseOver(bool over);

        CLightWidget& m_Owner;
        bool m_MouseOver;
        bool m_AutoFocus;
    };

    // Where the adapter delivers keyboard input of the focus widget.
    class CLightKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& owner) : m_Owner(owner) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnCharacter(const IKeyEvent& event) override;
        bool WantsKeyEvent(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        void OnFocusLost(const IEvent& event) override;

    private:
        CLightWidget& m_Owner;
    };

    CLightWidget();
    // Deletes the owned children and detaches the others; the concrete class has called DisconnectGraphics.
    ~CLightWidget() override;
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    NSWindow* GetNativeWindow() const override;
    // The own flag and a shown host; the ancestors' flags are not consulted.
    bool IsShown() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override { return m_Position; }
    // Makes the widget the last (topmost) child of its parent, keeping its owned flag, focus and capture.
    void BringToFront() override;
    // Moves the widget directly above the sibling in their parent's z-order (none: to the bottom), keeping its focus
    // and capture; false (nothing moved) when the parent is not of this class or the sibling is not another child
    // of it.
    bool PlaceAbove(const ILightWidget* sibling);
    bool IsTransparent() const override;
    // True: the tree's focus moves here; false: the tree's focus is dropped when it is here. Nothing without a
    // hosted tree.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;

    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override { return m_LightMouseTarget.IsAutoFocus(); }
    bool IsMouseOver() const override { return m_LightMouseTarget.IsMouseOver(); }
    bool HitTest(const Core::C2DPoint& point) const override { return GetGraphics()->HitTest(point); }
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() override { return m_PointEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_MouseOverEvent; }
    void SetMouseSensitive(bool sensitive) override { m_MouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_MouseSensitive; }
    // Forwards what is not hidden to the parent (clipped to it, minus the opaque siblings above) or, at the root,
    // to the host; then notifies the redraw event (own coordinates) and the invalidated event. Nothing for an
    // empty rectangle or a widget that is not shown.
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    void Invalidate() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() const override { return m_pCursor; }
    // In the host's coordinates.
    Core::C2DPoint GetAbsolutePosition() const override;
    Core::IEventProvider& GetPositionChangedEvent() override { return m_PositionEvent; }

    void NotifyPositionChanged() override;
    IWidget* GetHost() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override { return m_pParent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget* child, bool owned) override;
    bool RemoveChild(ILightWidget* child) override;
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget*>* GetChildren() override;
    Graphics::I2DGraphics* GetGraphics() override = 0;
    const Graphics::I2DGraphics* GetGraphics() const override
    {
        return const_cast<CLightWidget*>(this)->GetGraphics();
    }
    Graphics::I2DGraphics* GetRecursiveGraphics() override { return &m_RecursiveGraphics; }
    IKeyboardTarget* GetLightKeyboardTarget() override { return &m_LightKeyboardTarget; }
    IMouseTarget* GetLightMouseTarget() override { return &m_LightMouseTarget; }
    Core::TIConstValue<EWidgetState>& GetState() override { return m_State; }
    // Switching off deletes the kept bitmap.
    void SetBuffered(bool buffered) override;
    // The pixel budget that the bitmap of the widget's subtree drawer counts in (see CRecursiveGraphics).
    void SetPixelBudget(std::shared_ptr<Graphics::IPixelBudget> budget)
    {
        m_RecursiveGraphics.SetPixelBudget(std::move(budget));
    }
    bool ReserveBitmap() { return m_RecursiveGraphics.ReserveBitmap(); }
    bool IsBuffered() const override { return m_RecursiveGraphics.IsBuffered(); }

    // (0, 0) without host.
    virtual Core::C2DPoint GetScreenPosition() const;
    virtual Core::IEventProvider& GetInvalidatedEvent() { return m_InvalidatedEvent; }
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEvent() { return m_RedrawEvent; }
    // The drawer's size.
    void SetSize(const Core::C2DSize& size) override { GetGraphics()->SetSize(size); }
    Core::C2DSize GetSize() const override { return GetGraphics()->GetSize(); }
    // Notified after every change of the drawer's size.
    Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    // The user targets the light targets pass input to; the defaults ignore everything.
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_DefaultKeyboardTarget; }
    virtual IMouseTarget* GetMouseTarget() { return &m_DefaultMouseTarget; }

    const Children& GetChildList() const { return m_Children; }

protected:
    // Listens to the drawer's redraw and size events; the last step of every concrete constructor.
    void ConnectGraphics();
    // Stops listening to the drawer, leaves the tree (a parent that still lists the widget, the input records)
    // and empties the children list while the drawer still exists; the first step of every concrete destructor.
    void DisconnectGraphics();
    void OnGraphicsSizeChanged();
    void ComputeState();

private:
    void OnEnabledChanged() { ComputeState(); }
    void OnVisibilityChanging();
    void OnVisibilityChanged();
    static float AdmitOpacity(float opacity) { return opacity; }
    void OnOpacityChanged();

    void InvalidateInParent(Core::C2DRectangle rectangle);
    static void Occlude(const ILightWidget& sibling, Core::C2DRectangle& rectangle);
    Children::iterator Find(const ILightWidget* child);
    static Core::C2DRectangle RectangleOf(const ILightWidget& widget);

    Children m_Children;
    // Where each child's record is in m_Children, so that adding and removing a child costs the same whatever
    // the number of its siblings (list iterators stay valid through the splice of BringToFront).
    std::unordered_map<const ILightWidget*, Children::iterator> m_ChildIndex;
    bool m_MouseSensitive;
    Core::C2DPoint m_Position;
    Core::TValue<EWidgetState, Core::CEventProvider> m_State;
    ICursor* m_pCursor;
    ILightWidget* m_pParent;
    IWidget* m_pHost;
    IInputManager* m_pInputManager;
    Core::CEventProvider m_InvalidatedEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawEvent;
    Core::CEventProvider m_SizeEvent;
    Core::CEventProvider m_MouseOverEvent;
    Core::CEventProvider m_PositionEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvent;
    CKeyboardTarget m_DefaultKeyboardTarget;
    CMouseTarget m_DefaultMouseTarget;
    CLightMouseTarget m_LightMouseTarget;
    CLightKeyboardTarget m_LightKeyboardTarget;
    CRecursiveGraphics m_RecursiveGraphics;
    Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_InvalidateCommand;
    Core::TCommand<CLightWidget> m_SizeCommand;
    Core::C2DSize m_LastDrawerSize;
    bool m_Connected;
    // Expires with the widget: the light targets hold it across the user targets and the listeners they call,
    // which may delete the widget, and touch the widget no more once it has expired.
    std::shared_ptr<const bool> m_Alive;
};

} // namespace GUI
} // namespace Zolva
