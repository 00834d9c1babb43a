/*
 * Keeps a tree of drawn widgets under a native host and carries their redraw requests, focus and
 * positions. A drawer's redraw event enters at InvalidateRect, which climbs from parent to parent,
 * trimming what opaque siblings cover, until the root hands the rest to the host. Host and input
 * manager are stored at the root and looked up through the parents. The child list runs from back
 * to front, and an index of list iterators beside it must change together with it. Derived classes
 * call ConnectGraphics once their drawer exists and DisconnectGraphics before it goes.
 */
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

#include "Zolva/Core/Containers/TStd2WaysIterator.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/LightWidgets/IInputManager.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Resources/StandardCursors.h"

#include <algorithm>
#include <iterator>

namespace Zolva {
namespace GUI {

namespace {

Core::C2DVector ToVector(const Core::C2DPoint& point)
{
    return Core::C2DVector(point.GetX(), point.GetY());
}

Core::C2DVector Negated(const Core::C2DPoint& point)
{
    return Core::C2DVector(-point.GetX(), -point.GetY());
}

// Hands the widget pointer of a child record to the children iterator.
struct SChildConverter
{
    template <class To, class From>
    static To Convert(const From& from)
    {
        return (*from)->m_pWidget;
    }
};

} // namespace

// The drawer is not connected here: during this constructor the virtual GetGraphics() cannot reach
// a derived class's override.
CLightWidget::CLightWidget()
    : m_MouseSensitive(true),
      m_Position(0, 0),
      m_State(WidgetStateNormal),
      m_pCursor(CreateStandardCursor(kCursorNormal)),
      m_pParent(nullptr),
      m_pHost(nullptr),
      m_pInputManager(nullptr),
      m_LightMouseTarget(*this),
      m_LightKeyboardTarget(*this),
      m_RecursiveGraphics(*this),
      m_InvalidateCommand(this, &IWidgetBase::InvalidateRect),
      m_SizeCommand(this, &CLightWidget::OnGraphicsSizeChanged),
      m_LastDrawerSize(0, 0),
      m_Connected(false),
      m_Alive(std::make_shared<const bool>(true))
{
}

CLightWidget::~CLightWidget()
{
    // Finds an empty list when DisconnectGraphics has already run.
    RemoveAllChildren();
    delete m_pCursor;
}

void CLightWidget::ConnectGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    graphics->GetRedrawEvent().AddListener(m_InvalidateCommand);
    graphics->GetSizeEvent().AddListener(m_SizeCommand);
    m_Connected = true;
}

// Must run from the derived destructor, while GetGraphics() still answers: the parent's
// RemoveChild asks this widget for its drawer's size. A second call does nothing.
void CLightWidget::DisconnectGraphics()
{
    if (!m_Connected)
        return;
    m_Connected = false;
    Graphics::I2DGraphics* graphics = GetGraphics();
    graphics->GetRedrawEvent().RemoveListener(&m_InvalidateCommand);
    graphics->GetSizeEvent().RemoveListener(&m_SizeCommand);
    if (m_pParent)
        m_pParent->RemoveChild(this);
    else if (m_pInputManager)
        m_pInputManager->ReleaseWidget(this);
    RemoveAllChildren();
}

NSWindow* CLightWidget::GetNativeWindow() const
{
    const IWidget* host = GetHost();
    return host ? host->GetNativeWindow() : nullptr;
}

void CLightWidget::OnVisibilityChanging()
{
    // Hiding has to be invalidated while the flag is still set, since InvalidateRect ignores a
    // widget that is not shown.
    if (m_Visible)
        Invalidate();
}

void CLightWidget::OnVisibilityChanged()
{
    if (m_Visible)
        Invalidate();
}

// Parents' visibility is not looked at here; an invalidation from below a hidden parent of this
// class stops when that parent's InvalidateRect makes the same test.
bool CLightWidget::IsShown() const
{
    const IWidget* host = GetHost();
    return m_Visible && host && host->IsShown();
}

void CLightWidget::SetPosition(const Core::C2DPoint& position)
{
    if (position == m_Position)
        return;
    if (IsShown())
    {
        // Invalidated once before and once after the change, because InvalidateInParent shifts by
        // the current m_Position: the first call covers the place left, the second the place
        // taken.
        Invalidate();
        m_Position = position;
        Invalidate();
    }
    else
        m_Position = position;
    m_PositionEvent.Notify();
}

void CLightWidget::Move(const Core::C2DVector& offset)
{
    if (offset.GetDX() == 0 && offset.GetDY() == 0)
        return;
    Core::C2DPoint position = m_Position;
    position += offset;
    SetPosition(position);
}

// Moves this widget directly above the sibling, or to the very back when the sibling is null.
// Fails without a parent of this class, for the widget itself and for a widget of another parent.
// In a list A, B, C, placing A above B splices A in front of C and gives B, A, C.
bool CLightWidget::PlaceAbove(const ILightWidget* sibling)
{
    auto* parent = dynamic_cast<CLightWidget*>(m_pParent);
    if (!parent || sibling == this || (sibling && sibling->GetParent() != m_pParent))
        return false;
    const Children::iterator found = parent->Find(this);
    if (found == parent->m_Children.end())
        return false;
    Children::iterator above = parent->m_Children.begin();
    if (sibling)
    {
        const Children::iterator below = parent->Find(sibling);
        if (below == parent->m_Children.end())
            return false;
        above = std::next(below);
    }
    if (above != found)
    {
        // Splicing keeps list iterators valid, so the index needs no update.
        parent->m_Children.splice(above, parent->m_Children, found);
        // Goes to the parent over the whole rectangle, because Invalidate() would leave out the
        // parts that opaque siblings now cover, and those have to be redrawn too.
        parent->InvalidateRect(RectangleOf(*this));
    }
    return true;
}

void CLightWidget::BringToFront()
{
    if (!m_pParent)
        return;
    // Within a parent of this class the record moves to the end, so the widget keeps its focus and capture;
    // another parent takes it out and puts it back.
    if (auto* parent = dynamic_cast<CLightWidget*>(m_pParent))
    {
        const Children::iterator found = parent->Find(this);
        if (found != parent->m_Children.end())
        {
            parent->m_Children.splice(parent->m_Children.end(), parent->m_Children, found);
            parent->InvalidateRect(RectangleOf(*this));
        }
    }
    else
    {
        // Kept in a local, as leaving the parent changes m_pParent. The ownership that RemoveChild
        // returns is passed back to AddChild.
        ILightWidget* oldParent = m_pParent;
        const bool owned = oldParent->RemoveChild(this);
        oldParent->AddChild(this, owned);
    }
    if (IsShown())
        Invalidate();
}

bool CLightWidget::IsTransparent() const
{
    // Written as a negation so that a NaN opacity also counts as transparent.
    return GetGraphics()->IsTransparent() || !(m_Opacity >= 1.0f);
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (!manager)
        return;
    if (focus)
        manager->SetFocus(this);
    else if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const
{
    const IInputManager* manager = GetInputManager();
    return manager && manager->GetFocus() == this;
}

void CLightWidget::OnOpacityChanged()
{
    if (IsShown())
        Invalidate();
}

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    if (autoFocus == m_LightMouseTarget.IsAutoFocus())
        return;
    m_LightMouseTarget.SetAutoFocusFlag(autoFocus);
    // A mouse already over the widget will not enter again, so focus is taken at once.
    if (autoFocus && IsMouseOver())
        SetFocus(true);
}

Core::C2DRectangle CLightWidget::RectangleOf(const ILightWidget& widget)
{
    return Core::C2DRectangle(widget.GetPosition(), widget.GetGraphics()->GetSize());
}

void CLightWidget::InvalidateRect(const Core::C2DRectangle& rectangle)
{
    if (rectangle.IsEmpty() || !IsShown())
        return;
    if (m_pParent)
        InvalidateInParent(rectangle);
    else if (m_pHost)
        m_pHost->InvalidateRect(rectangle);
    // Listeners get the rectangle in this widget's own coordinates, without the clipping done for
    // the parent.
    m_RedrawEvent.Notify(rectangle);
    m_InvalidatedEvent.Notify();
}

// Shifts the rectangle into the parent's coordinates, clips it to the parent's size and removes
// what later siblings, which lie in front, cover. If nothing is left, the parent's InvalidateRect
// returns at once.
void CLightWidget::InvalidateInParent(Core::C2DRectangle rectangle)
{
    ILightWidget& parent = *m_pParent;
    rectangle.Offset(ToVector(m_Position));
    rectangle = rectangle.GetIntersection(Core::C2DRectangle(Core::C2DPoint(0, 0), parent.GetGraphics()->GetSize()));
    Containers::I2WaysIterator<ILightWidget*>* siblings = parent.GetChildren();
    bool passed = false;
    for (siblings->MoveToFirst(); !siblings->IsAtEnd() && !rectangle.IsEmpty(); siblings->MoveToNext())
    {
        ILightWidget* sibling = siblings->GetCurrent();
        if (passed)
            Occlude(*sibling, rectangle);
        else if (sibling == this)
            passed = true;
    }
    delete siblings;
    parent.InvalidateRect(rectangle);
}

// Takes from the rectangle, given in the coordinates of the sibling's parent, what the sibling
// covers. A transparent sibling takes nothing itself, but its children are tried in turn.
void CLightWidget::Occlude(const ILightWidget& sibling, Core::C2DRectangle& rectangle)
{
    if (!sibling.IsVisible())
        return;
    const Core::C2DRectangle covered = RectangleOf(sibling);
    if (!sibling.IsTransparent())
    {
        rectangle.Subtract(covered);
        return;
    }
    if (rectangle.GetIntersection(covered).IsEmpty())
        return;
    // The children's positions are relative to the sibling: with the sibling at (10, 20), a
    // rectangle at (15, 25) becomes one at (5, 5). The shift is undone after the loop.
    rectangle.Offset(Negated(sibling.GetPosition()));
    Containers::I2WaysIterator<ILightWidget*>* children = const_cast<ILightWidget&>(sibling).GetChildren();
    for (children->MoveToFirst(); !children->IsAtEnd() && !rectangle.IsEmpty(); children->MoveToNext())
        Occlude(*children->GetCurrent(), rectangle);
    delete children;
    rectangle.Offset(ToVector(sibling.GetPosition()));
}

void CLightWidget::Invalidate()
{
    InvalidateRect(Core::C2DRectangle(Core::C2DPoint(0, 0), GetGraphics()->GetSize()));
}

void CLightWidget::SetCursor(const ICursor* cursor)
{
    delete m_pCursor;
    m_pCursor = cursor ? cursor->Clone() : nullptr;
}

// Adds up the positions along the parents: a widget at (5, 5) in a parent at (10, 20) gives (15,
// 25). The host's own place is not included.
Core::C2DPoint CLightWidget::GetAbsolutePosition() const
{
    Core::C2DPoint position = m_Position;
    for (const ILightWidget* ancestor = m_pParent; ancestor; ancestor = ancestor->GetParent())
        position += ToVector(ancestor->GetPosition());
    return position;
}

// Children keep their relative positions, but their absolute ones depend on the widgets above
// them, so the notice goes down the whole subtree.
void CLightWidget::NotifyPositionChanged()
{
    m_PositionEvent.Notify();
    for (CChild* child : m_Children)
        child->m_pWidget->NotifyPositionChanged();
}

IWidget* CLightWidget::GetHost() const
{
    return m_pParent ? m_pParent->GetHost() : m_pHost;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_pParent ? m_pParent->GetInputManager() : m_pInputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
    if (m_pParent)
    {
        m_pParent->RemoveChild(this);
        m_pParent = nullptr;
    }
    else if (m_pInputManager && m_pInputManager != inputManager)
        m_pInputManager->ReleaseWidget(this);
    m_pHost = host;
    m_pInputManager = inputManager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    // A root leaves its manager before the parent changes, because GetInputManager() then answers
    // through the new parent. Both root fields are cleared afterwards.
    if (!m_pParent && m_pInputManager)
        m_pInputManager->ReleaseWidget(this);
    ChangeParent(*this, m_pParent, parent, owned);
    m_pHost = nullptr;
    m_pInputManager = nullptr;
}

CLightWidget::Children::iterator CLightWidget::Find(const ILightWidget* child)
{
    const auto indexed = m_ChildIndex.find(child);
    return indexed == m_ChildIndex.end() ? m_Children.end() : indexed->second;
}

void CLightWidget::AddChild(ILightWidget* child, bool owned)
{
    child->SetParent(this, owned);
    // A child already listed at this point keeps its place in the order and only has its record
    // set again, so it is never listed twice.
    const Children::iterator found = Find(child);
    if (found != m_Children.end())
    {
        (*found)->Set(child, owned);
        return;
    }
    m_Children.push_back(new CChild(child, owned));
    m_ChildIndex[child] = std::prev(m_Children.end());
    InvalidateRect(RectangleOf(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child)
{
    const Children::iterator found = Find(child);
    if (found == m_Children.end())
        return false;
    // Released while the child is still linked here, before any part of the removal begins.
    if (IInputManager* manager = GetInputManager())
        manager->ReleaseWidget(child);
    CChild* record = *found;
    const bool owned = record->IsOwned();
    // Detached so that deleting the record leaves the child alive; the returned flag tells the
    // caller whether ownership passes to it.
    record->Detach();
    m_ChildIndex.erase(child);
    m_Children.erase(found);
    // Measured before the child leaves, and invalidated afterwards, when the child is no longer in
    // the list to be drawn.
    const Core::C2DRectangle rectangle = RectangleOf(*child);
    child->SetParent(nullptr, true);
    InvalidateRect(rectangle);
    delete record;
    return owned;
}

void CLightWidget::RemoveAllChildren()
{
    if (m_Children.empty())
        return;
    if (IInputManager* manager = GetInputManager())
        for (CChild* child : m_Children)
            manager->ReleaseWidget(child->m_pWidget);
    // The list is emptied before any child is told, so a call that comes back into this widget
    // meets an empty list and index. Unlike in RemoveChild, the records are not detached before
    // they are deleted.
    Children children;
    children.swap(m_Children);
    m_ChildIndex.clear();
    for (CChild* child : children)
    {
        ILightWidget* widget = child->m_pWidget;
        InvalidateRect(RectangleOf(*widget));
        // The child no longer finds itself in this list: leaving the parent unlinks nothing more.
        widget->SetParent(nullptr, false);
        delete child;
    }
}

// The iterator is newly allocated and the caller deletes it. It walks the live list from back to
// front.
Containers::I2WaysIterator<ILightWidget*>* CLightWidget::GetChildren()
{
    return new Containers::TStd2WaysIterator<ILightWidget*, Children, SChildConverter>(&m_Children);
}

void CLightWidget::SetBuffered(bool buffered)
{
    m_RecursiveGraphics.SetBuffered(buffered);
}

Core::C2DPoint CLightWidget::GetScreenPosition() const
{
    // The qualifier is needed: without it the name would find this member, which takes no
    // argument.
    return GUI::GetScreenPosition(*this);
}

void CLightWidget::OnGraphicsSizeChanged()
{
    // The previously recorded size is invalidated first, so that a drawer shrinking from 100 to 60
    // wide also has the freed 40 redrawn.
    InvalidateRect(Core::C2DRectangle(Core::C2DPoint(0, 0), m_LastDrawerSize));
    Invalidate();
    m_LastDrawerSize = GetSize();
    m_SizeEvent.Notify();
}

// The first match wins: disabled, then mouse over, then focused. A focused widget under the mouse
// therefore shows the mouse-over state.
void CLightWidget::ComputeState()
{
    EWidgetState state = WidgetStateNormal;
    if (!m_Enabled)
        state = WidgetStateDisabled;
    else if (IsMouseOver())
        state = WidgetStateMouseOver;
    else if (HasFocus())
        state = WidgetStateFocused;
    m_State.SetValue(state);
}

} // namespace GUI
} // namespace Zolva
