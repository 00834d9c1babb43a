/*
 * Drives a tree of light widgets under the fixture's root and checks child ownership and order,
 * invalidation, opacity, bitmap buffering, state, focus and removal. Tests build the tree with
 * AddChild or the fixture's Add, act through setters or simulated mouse events, then read the
 * result from listeners, from drawer counters or, after Display, from single pixels. Widgets, root
 * and adapter share focus, capture and hover, so events have to be sent in the order a user would
 * cause them. Listeners are locals of a test and are detached wherever the widget they watch lives
 * on.
 */
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/GUI/LightWidgets/IInputManager.h"
#include "Zolva/Graphics/Bitmaps/IBitmap.h"
#include "Zolva/Graphics/Bitmaps/IPixelBudget.h"

#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::ILightWidget;
using Zolva::GUI::IWidgetBase;

class CLightWidgetTest : public CLightWidgetFixture
{
};

// Records the rectangles of a redraw event.
struct SRectangles : Zolva::Core::TIArgCommand<const C2DRectangle&>
{
    void Execute(const C2DRectangle& r) override { m_Seen.push_back(r); }
    std::vector<C2DRectangle> m_Seen;
};

TEST_F(CLightWidgetTest, AddRemoveAndRemoveAllKeepOwnershipAndZOrder)
{
    // The flags live outside the widgets, so they can still be read once a widget has been
    // deleted.
    bool deletedA = false, deletedB = false, deletedC = false;
    auto* a = new CRecordedLightWidget(nullptr, "a", C2DRectangle(0, 0, 10, 10), CRGBColor(0, 0, 0), false, &deletedA);
    auto* b = new CRecordedLightWidget(nullptr, "b", C2DRectangle(0, 0, 10, 10), CRGBColor(0, 0, 0), false, &deletedB);
    // This one is on the stack, so the root must never own it: an owning entry would make
    // RemoveAllChildren delete a local variable.
    CRecordedLightWidget c(nullptr, "c", C2DRectangle(0, 0, 10, 10), CRGBColor(0, 0, 0), false, &deletedC);
    m_pRoot->AddChild(a, false);
    m_pRoot->AddChild(b, true);
    m_pRoot->AddChild(&c, false);
    // Adding a child again changes only its owned flag: the order stays a, b, c.
    m_pRoot->AddChild(a, true);
    std::unique_ptr<Zolva::Containers::I2WaysIterator<ILightWidget*>> it(m_pRoot->GetChildren());
    std::vector<ILightWidget*> order;
    for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
        order.push_back(it->GetCurrent());
    EXPECT_EQ((std::vector<ILightWidget*>{a, b, &c}), order);
    EXPECT_EQ(m_pRoot, a->GetParent());
    EXPECT_EQ(m_pAdapter, a->GetHost());
    // RemoveChild answers the previous flag and deletes nothing.
    EXPECT_TRUE(m_pRoot->RemoveChild(a));
    // The first call answered true because the second AddChild had made a owned. Now a is no
    // longer a child, and the answer for a stranger is false.
    EXPECT_FALSE(m_pRoot->RemoveChild(a));
    EXPECT_FALSE(deletedA);
    EXPECT_EQ(nullptr, a->GetParent());
    EXPECT_EQ(nullptr, a->GetHost());
    // Added afresh, a goes to the end, so the order is b, c, a until BringToFront turns it into c,
    // a, b.
    m_pRoot->AddChild(a, false);
    // BringToFront keeps the flag and makes b the last child.
    b->BringToFront();
    EXPECT_EQ(b, m_pRoot->GetChildList().back()->m_pWidget);
    EXPECT_TRUE(m_pRoot->GetChildList().back()->IsOwned());
    // Only b is still owned at this point, so it alone is deleted, while a and c are merely
    // detached and stay usable.
    m_pRoot->RemoveAllChildren();
    EXPECT_FALSE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedC);
    EXPECT_EQ(nullptr, a->GetParent());
    EXPECT_TRUE(m_pRoot->GetChildList().empty());
    // Deleting a widget still listed as a child that is not owned takes it out of the parent.
    m_pRoot->AddChild(a, false);
    // The test is the owner of a here. If the destructor left the entry in the list, the root
    // would keep a dangling pointer.
    delete a;
    EXPECT_TRUE(m_pRoot->GetChildList().empty());
}

TEST_F(CLightWidgetTest, ChildrenAreFoundByIdentityWhereverTheyStandAmongManySiblings)
{
    // The unique_ptrs own the widgets, so each one is added as not owned; an owning entry would
    // lead to a second delete.
    std::vector<std::unique_ptr<CRecordedLightWidget>> children;
    for (int i = 0; i < 300; ++i)
    {
        // All 300 share the name "w", so a lookup cannot tell them apart by name. They stand in
        // rows of 20, one unit apart, and overlap: i = 45 lies at (5, 2).
        children.emplace_back(new CRecordedLightWidget(nullptr, "w", C2DRectangle(i % 20, i / 20, 2, 2),
                                                       CRGBColor(0, 0, 0), false, nullptr));
        m_pRoot->AddChild(children.back().get(), false);
    }
    // One brought to the front, then removed; one from the middle removed and added again at the end.
    children[10]->BringToFront();
    EXPECT_EQ(children[10].get(), m_pRoot->GetChildList().back()->m_pWidget);
    EXPECT_FALSE(m_pRoot->RemoveChild(children[10].get()));
    EXPECT_FALSE(m_pRoot->RemoveChild(children[10].get()));
    EXPECT_EQ(nullptr, children[10]->GetParent());
    EXPECT_FALSE(m_pRoot->RemoveChild(children[150].get()));
    // After the removal this is a new entry, placed last and owned. The next call finds it and
    // just clears the flag, which keeps the count at 299 and leaves the deletion to the
    // unique_ptr.
    m_pRoot->AddChild(children[150].get(), true);
    m_pRoot->AddChild(children[150].get(), false);
    ASSERT_EQ(299u, m_pRoot->GetChildList().size());
    EXPECT_EQ(children[150].get(), m_pRoot->GetChildList().back()->m_pWidget);
    EXPECT_FALSE(m_pRoot->GetChildList().back()->IsOwned());
    // With 10 gone, everything behind it has moved up by one, so index 10 now holds widget 11.
    EXPECT_EQ(children[11].get(), (*std::next(m_pRoot->GetChildList().begin(), 10))->m_pWidget);
    m_pRoot->RemoveAllChildren();
    EXPECT_TRUE(m_pRoot->GetChildList().empty());
    // A lookup after the list was emptied must miss, and adding the same widget again must work as
    // if it had never been a child.
    EXPECT_FALSE(m_pRoot->RemoveChild(children[0].get()));
    m_pRoot->AddChild(children[0].get(), false);
    EXPECT_EQ(1u, m_pRoot->GetChildList().size());
    m_pRoot->RemoveChild(children[0].get());
}

TEST_F(CLightWidgetTest, InvalidationIsCutByOpaqueSiblingsAboveAndOnlyByOpaqueChildrenOfTransparentOnes)
{
    struct SCase
    {
        const char* m_Name;
        bool m_TransparentCover;
        bool m_CoverChild; // an opaque child over the whole transparent cover
        // In the widget's own coordinates, whereas m_AtRoot is in the root's. The widget lies at
        // (10, 10), so (0, 0, 50, 50) becomes (10, 10, 50, 50). The cover hides everything down to
        // y = 40, which leaves (10, 40, 50, 20).
        C2DRectangle m_Invalid;
        std::vector<C2DRectangle> m_AtRoot;
    };
    const SCase cases[] = {
        {"opaque cover hides across x", false, false, C2DRectangle(0, 0, 50, 20), {}},
        {"opaque cover cuts a band", false, false, C2DRectangle(0, 0, 50, 50), {C2DRectangle(10, 40, 50, 20)}},
        {"transparent cover hides nothing", true, false, C2DRectangle(0, 0, 50, 20), {C2DRectangle(10, 10, 50, 20)}},
        {"its opaque child does", true, true, C2DRectangle(0, 0, 50, 20), {}},
        {"empty rectangle", false, false, C2DRectangle(0, 0, 0, 20), {}},
    };
    for (const SCase& c : cases)
    {
        CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 50, 50));
        // Added after the widget, so it lies above it. It spans x from 0 to 100 and y from 0 to
        // 40, wider than the widget, so what is left of a rectangle is a single band below it.
        CRecordedLightWidget* cover = Add("cover", C2DRectangle(0, 0, 100, 40), CRGBColor(0, 0, 255), c.m_TransparentCover);
        if (c.m_CoverChild)
            Add("child", C2DRectangle(0, 0, 100, 40), CRGBColor(0, 255, 0), false, cover);
        SRectangles atRoot, own;
        CCounter invalidated;
        // The listeners are attached once the tree is complete, so they record nothing from
        // building it.
        m_pRoot->GetRedrawEvent().AddListener(atRoot);
        widget->GetRedrawEvent().AddListener(own);
        widget->GetInvalidatedEvent().AddListener(invalidated);
        widget->InvalidateRect(c.m_Invalid);
        EXPECT_EQ(c.m_AtRoot, atRoot.m_Seen) << c.m_Name;
        // The widget's own events fire whatever reaches the host, unless the rectangle is empty.
        EXPECT_EQ(c.m_Invalid.IsEmpty() ? 0 : 1, invalidated.m_Count) << c.m_Name;
        EXPECT_EQ(c.m_Invalid.IsEmpty() ? 0u : 1u, own.m_Seen.size()) << c.m_Name;
        // The root is used again by the next case, while atRoot ends with this pass of the loop,
        // so it has to be detached first.
        m_pRoot->GetRedrawEvent().RemoveListener(&atRoot);
        m_pRoot->RemoveAllChildren();
    }
}

TEST_F(CLightWidgetTest, OpacityZeroDrawsNothingAndAHalfBlendsTheSubtreeWithAlpha128)
{
    // The child lies at (30, 10) in the root, so pixel (35, 15) shows the child and (15, 15) the
    // bare widget.
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 40, 40));
    Add("child", C2DRectangle(20, 0, 20, 20), CRGBColor(0, 0, 255), false, widget);
    widget->SetOpacity(0.0f);
    Display();
    EXPECT_EQ(0xFFFFFFFFu, Pixel(15, 15));
    // Nothing was displayed before the opacity became 0, so a count of 0 means the drawer was not
    // called at all, rather than called with an invisible result.
    EXPECT_EQ(0, widget->Drawer().m_Draws);
    widget->SetOpacity(0.5f);
    Display();
    // Red over white and blue over white, each at 128 / 255.
    EXPECT_EQ(0xFFFF7F7Fu, Pixel(15, 15));
    // The subtree is blended as one picture. If widget and child were blended one after the other,
    // red would shine through the blue and give about 0xFF7F3FBF.
    EXPECT_EQ(0xFF7F7FFFu, Pixel(35, 15));
    // An opacity below 1 makes the widget count as transparent, since what lies under it shows
    // through.
    EXPECT_TRUE(widget->IsTransparent());
    widget->SetOpacity(1.0f);
    Display();
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 15));

    // Stored as given, but drawn as if held to [0, 1]: below 0 nothing shows, above 1 the widget is opaque.
    widget->SetOpacity(-0.5f);
    Display();
    EXPECT_EQ(-0.5f, widget->GetOpacity());
    EXPECT_EQ(0xFFFFFFFFu, Pixel(15, 15));
    widget->SetOpacity(3.0f);
    Display();
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 15));
    EXPECT_EQ(0xFF0000FFu, Pixel(35, 15));
}

// A pixel budget of a fixed size that notes what each holder has counted.
struct SPixelBudget : Zolva::Graphics::IPixelBudget
{
    explicit SPixelBudget(unsigned long long max) : m_Max(max) {}
    bool ReserveBuffer(const void* holder, unsigned long long pixels) override
    {
        // The holder's earlier count is taken off first, so a new request replaces it. With 1,600
        // held and a maximum of 2,000, a request for 1,800 passes; added on top, it would make
        // 3,400 and fail. For a new holder, operator[] inserts a 0, which leaves the total as it
        // is. A refusal keeps the earlier count, so giving that back is up to the holder.
        const unsigned long long others = Total() - m_Held[holder];
        if (others + pixels > m_Max)
            return false;
        m_Held[holder] = pixels;
        return true;
    }
    // Releasing a holder that has no entry does nothing.
    void ReleaseBuffer(const void* holder) override { m_Held.erase(holder); }
    unsigned long long Total() const
    {
        unsigned long long total = 0;
        for (const auto& held : m_Held)
            total += held.second;
        return total;
    }
    unsigned long long m_Max;
    std::map<const void*, unsigned long long> m_Held;
};

TEST_F(CLightWidgetTest, ATranslucentWidgetPastItsPixelBudgetIsDrawnOpaqueAndItsBitmapCountsWhileItLasts)
{
    using Zolva::Core::C2DSize;
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 40, 40));
    // The test keeps its own share, so it can change the maximum later and still read the total
    // after the widget is gone.
    const auto budget = std::make_shared<SPixelBudget>(1000);
    widget->SetPixelBudget(budget);
    widget->SetOpacity(0.5f);
    EXPECT_FALSE(widget->ReserveBitmap());
    Display();
    // No bitmap of 1,600 pixels in a budget of 1,000: the widget is drawn straight, opaque red.
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 15));
    EXPECT_EQ(0u, budget->Total());
    // Changing the field notifies nobody, so the test itself asks for the reservation and the
    // redraw.
    budget->m_Max = 2000;
    EXPECT_TRUE(widget->ReserveBitmap());
    widget->InvalidateRect(C2DRectangle(0, 0, 40, 40));
    Display();
    EXPECT_EQ(0xFFFF7F7Fu, Pixel(15, 15));
    EXPECT_EQ(1600u, budget->Total());
    // A larger size is counted in place of the smaller one; one that does not fit is drawn straight again.
    widget->SetSize(C2DSize(40, 45));
    Display();
    EXPECT_EQ(1800u, budget->Total());
    EXPECT_EQ(0xFFFF7F7Fu, Pixel(15, 15));
    // 40 x 60 is 2,400 pixels, over the 2,000 allowed. The total falls to 0, not back to 1,800:
    // the widget also gives up the count of its old bitmap.
    widget->SetSize(C2DSize(40, 60));
    Display();
    EXPECT_EQ(0u, budget->Total());
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 15));
    // A refusal does not last: at 1,600 pixels the bitmap fits again and is counted at the next
    // display.
    widget->SetSize(C2DSize(40, 40));
    Display();
    EXPECT_EQ(1600u, budget->Total());
    // Buffering turned on and off again deletes the bitmap, and so does the widget going: the pixels come back.
    widget->SetBuffered(true);
    widget->SetBuffered(false);
    EXPECT_EQ(0u, budget->Total());
    // The opacity is still 0.5, so drawing needs a bitmap again even though buffering is off.
    Display();
    EXPECT_EQ(1600u, budget->Total());
    m_pRoot->RemoveAllChildren();
    EXPECT_EQ(0u, budget->Total());
}

// Writes its name into a shared log on every notification; the redraw entry ignores the rectangle.
struct SLogEntry : Zolva::Core::ICommand, Zolva::Core::TIArgCommand<const C2DRectangle&>
{
    // Keeps a reference to the log and the bare name pointer, so both must outlive the entry.
    // Several entries writing to one log is what makes the order between different events visible.
    SLogEntry(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
    void Execute() override { m_Log.push_back(m_Name); }
    void Execute(const C2DRectangle&) override { m_Log.push_back(m_Name); }
    std::vector<std::string>& m_Log;
    const char* m_Name;
};

TEST_F(CLightWidgetTest, SettersNotifyOnlyOnChangeAfterInvalidatingWhereTheWidgetIsSeen)
{
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 20, 20));
    std::vector<std::string> log;
    SLogEntry enabled(log, "enabled"), visibility(log, "visibility"), opacity(log, "opacity"), redraw(log, "redraw");
    widget->GetEnabledChangedEvent().AddListener(enabled);
    widget->GetVisibilityChangedEvent().AddListener(visibility);
    widget->GetOpacityChangedEvent().AddListener(opacity);
    widget->GetRedrawEvent().AddListener(redraw);
    struct SStep
    {
        // The steps build on each other: every one starts from the state the previous one left.
        // "same opacity", for instance, relies on the 0.5 set while the widget was hidden.
        const char* m_Name;
        std::function<void()> m_Call;
        std::vector<std::string> m_Log;
    };
    const SStep steps[] = {
        {"show a visible widget", [&] { widget->SetVisible(true); }, {}},
        // Invalidated before the flag goes: a hidden widget invalidates nothing.
        {"hide", [&] { widget->SetVisible(false); }, {"redraw", "visibility"}},
        {"hide again", [&] { widget->SetVisible(false); }, {}},
        {"opacity while hidden", [&] { widget->SetOpacity(0.5f); }, {"opacity"}},
        // Invalidated once the flag is set.
        {"show", [&] { widget->SetVisible(true); }, {"redraw", "visibility"}},
        {"same opacity", [&] { widget->SetOpacity(0.5f); }, {}},
        {"opacity while shown", [&] { widget->SetOpacity(0.25f); }, {"redraw", "opacity"}},
        {"enable an enabled widget", [&] { widget->SetEnabled(true); }, {}},
        {"disable", [&] { widget->SetEnabled(false); }, {"enabled"}},
    };
    for (const SStep& step : steps)
    {
        // Clears the record but not the widget, so each step is compared with its own
        // notifications alone.
        log.clear();
        step.m_Call();
        EXPECT_EQ(step.m_Log, log) << step.m_Name;
    }
    EXPECT_EQ(0.25f, widget->GetOpacity());
    EXPECT_EQ(IWidgetBase::WidgetStateDisabled, widget->GetState().GetValue());
    // The entries are locals declared after the widget was put into the tree, so they are detached
    // before they go out of scope.
    widget->GetEnabledChangedEvent().RemoveListener(&enabled);
    widget->GetVisibilityChangedEvent().RemoveListener(&visibility);
    widget->GetOpacityChangedEvent().RemoveListener(&opacity);
    widget->GetRedrawEvent().RemoveListener(&redraw);
}

TEST_F(CLightWidgetTest, ABufferedWidgetRedrawsOnlyWhenDirtyAndGetsANewBitmapWhenItsDrawerResizes)
{
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 40, 40));
    widget->SetBuffered(true);
    // The cast is unchecked and relies on the widget handing out a CRecursiveGraphics; it is
    // needed to reach the cached bitmap.
    auto& graphics = static_cast<Zolva::GUI::CLightWidget::CRecursiveGraphics&>(*widget->GetRecursiveGraphics());
    Display();
    ASSERT_NE(nullptr, graphics.GetCachedBitmap());
    EXPECT_EQ(C2DSize(40, 40), graphics.GetCachedBitmap()->GetSize());
    EXPECT_EQ(1, widget->Drawer().m_Draws);
    Display();
    EXPECT_EQ(1, widget->Drawer().m_Draws); // clean: the kept bitmap is drawn
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 15));
    widget->SetSize(C2DSize(60, 30));
    // The test fires the drawer's size event by hand. Notify belongs to the provider class, and
    // the reference cast throws if the event is not one.
    dynamic_cast<Zolva::Core::CEventProvider&>(widget->Drawer().GetSizeEvent()).Notify();
    Display();
    EXPECT_EQ(C2DSize(60, 30), graphics.GetCachedBitmap()->GetSize());
    EXPECT_EQ(2, widget->Drawer().m_Draws);
    // The widget now reaches from x = 10 to 70. This pixel lay outside the old right edge at 50,
    // so red here shows that the new size was drawn.
    EXPECT_EQ(0xFFFF0000u, Pixel(65, 15));
    widget->SetBuffered(false);
    EXPECT_EQ(nullptr, graphics.GetCachedBitmap());
}

TEST_F(CLightWidgetTest, StateFollowsMouseFocusAndEnabled)
{
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 40, 40));
    CCounter changes;
    widget->GetState().GetValueChangedEvent().AddListener(changes);
    EXPECT_EQ(IWidgetBase::WidgetStateNormal, widget->GetState().GetValue());
    Mouse(NSMouseMoved, 15, 15);
    EXPECT_EQ(IWidgetBase::WidgetStateMouseOver, widget->GetState().GetValue());
    Mouse(NSLeftMouseDown, 15, 15);
    Mouse(NSLeftMouseUp, 15, 15);
    EXPECT_TRUE(widget->HasFocus());
    // The click gave the widget focus, but hover takes precedence over focus, so the state does
    // not change. Focus becomes visible once the mouse has left, at (150, 80).
    EXPECT_EQ(IWidgetBase::WidgetStateMouseOver, widget->GetState().GetValue());
    Mouse(NSMouseMoved, 150, 80);
    EXPECT_EQ(IWidgetBase::WidgetStateFocused, widget->GetState().GetValue());
    widget->SetEnabled(false);
    EXPECT_EQ(IWidgetBase::WidgetStateDisabled, widget->GetState().GetValue());
    // Normal to mouse over, to focused, to disabled makes three changes; the click in between must
    // not notify.
    EXPECT_EQ(3, changes.m_Count);
    widget->GetState().GetValueChangedEvent().RemoveListener(&changes);
}

TEST_F(CLightWidgetTest, FocusNeedsAHostedTreeAndAutoFocusTakesItWhileTheMouseIsOver)
{
    // Has neither parent nor host, so there is nothing to give it focus and no screen to place it
    // on. The requests are ignored and the position is zero.
    CRecordedLightWidget loose(nullptr, "loose", C2DRectangle(0, 0, 10, 10));
    loose.SetFocus(true);
    EXPECT_FALSE(loose.HasFocus());
    EXPECT_FALSE(loose.IsShown());
    EXPECT_EQ(C2DPoint(0, 0), loose.GetScreenPosition());
    CRecordedLightWidget* widget = Add("w", C2DRectangle(10, 10, 40, 40));
    Mouse(NSMouseMoved, 15, 15);
    EXPECT_FALSE(widget->HasFocus());
    // The mouse was already over the widget, so focus is taken at once, without waiting for
    // another mouse move. It can still be dropped by SetFocus(false) while the mouse stays there.
    widget->SetAutoFocus(true);
    EXPECT_TRUE(widget->HasFocus());
    widget->SetFocus(false);
    EXPECT_FALSE(widget->HasFocus());
}

TEST_F(CLightWidgetTest, AWidgetLeavingTheTreeLeavesFocusCaptureAndHoverWithItsSubtree)
{
    CRecordedLightWidget* parent = Add("parent", C2DRectangle(10, 10, 80, 80));
    CRecordedLightWidget* child = Add("child", C2DRectangle(10, 10, 40, 40), CRGBColor(0, 0, 255), false, parent);
    Mouse(NSMouseMoved, 25, 25);
    // The button stays down, so the child holds capture as well as focus and hover when its parent
    // is removed.
    Mouse(NSLeftMouseDown, 25, 25);
    Zolva::GUI::IInputManager& manager = m_pAdapter->GetInputManager();
    EXPECT_EQ(child, manager.GetFocus());
    EXPECT_EQ(child, manager.GetCapture());
    EXPECT_EQ(child, m_pAdapter->GetHoverWidget());
    m_Log.clear();
    // The answer true means the root owned the parent. With the removal that duty passes to the
    // test, hence the delete below.
    EXPECT_TRUE(m_pRoot->RemoveChild(parent));
    EXPECT_EQ(nullptr, manager.GetFocus());
    EXPECT_EQ(nullptr, manager.GetCapture());
    EXPECT_EQ(nullptr, m_pAdapter->GetHoverWidget());
    EXPECT_EQ((std::vector<std::string>{"child FocusLost"}), m_Log);
    delete parent;
    // The release after the widget went reaches nobody.
    Mouse(NSLeftMouseUp, 25, 25);
    // With capture gone, the release goes by position, and at (25, 25) only the root is left.
    EXPECT_EQ((std::vector<std::string>{"child FocusLost", "root LeftButtonUp"}), m_Log);
}

} // namespace
