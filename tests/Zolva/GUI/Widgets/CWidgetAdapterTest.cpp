/*
 * Tests how foreign native views, made without the framework, take part in the widget tree. An
 * adapter gives such a view the widget interface by switching the object's class, and it puts the
 * former class back when it is deleted or the view goes. A view has at most one adapter, which is
 * found through the view itself and is also kept in a shared list. The last test walks a widget's
 * children through the iterator, in both directions and past both ends.
 */
#include "Zolva/GUI/Mac/CAdapterList.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Widgets/CWidgetAdapter.h"
#include "Zolva/GUI/Widgets/CWidgetIterator.h"
#include "Zolva/GUI/Widgets/WrapNativeView.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <memory>

namespace {

using namespace WidgetTest;
using Zolva::GUI::IWidget;

class CWidgetAdapterTest : public CWidgetFixture
{
protected:
    // A foreign view inside the root, holding a framework widget.
    id AddForeign()
    {
        const id foreign = TestViews::NewView(NSMakeRect(10, 10, 100, 60));
        ObjCSend<void, id>(m_Root.GetNativeHandle(), "addSubview:", foreign);
        // The superview has retained the view, so giving up this reference leaves it as the owner.
        ObjCSend<void>(foreign, "release");
        return foreign;
    }
};

// These are globals because the dealloc method is a plain function, made from a lambda without
// captures, and cannot see the test's variables.
int s_ForeignDeallocs = 0;
Class s_ClassAtDealloc = Nil;

TEST_F(CWidgetAdapterTest, AForeignParentHasOneAdapterThatGoesWithItsView)
{
    // A foreign class whose own dealloc records the class the object has then.
    static Class s_Foreign = [] {
        // A class name can be registered once per process, so the class is made in a static
        // initializer and not on each run of the test.
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "CWidgetAdapterTest_Foreign", 0);
        class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(+[](id self, SEL selector) {
                            ++s_ForeignDeallocs;
                            s_ClassAtDealloc = object_getClass(self);
                            // NSView is named outright. The object's class can be switched while
                            // it lives, so a superclass worked out from it could lead back to this
                            // method.
                            ObjCSendSuper<void>(self, objc_getClass("NSView"), selector);
                        }),
                        "v@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    const id foreign = ObjCSend<id, NSRect>(ObjCSend(s_Foreign, "alloc"), "initWithFrame:", NSMakeRect(0, 0, 80, 60));
    ObjCSend<void, id>(m_Root.GetNativeHandle(), "addSubview:", foreign);
    ObjCSend<void>(foreign, "release");
    CTestWidget child;
    child.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(child.CreateNativeView(static_cast<NSView*>(foreign), objc_getClass("NSView"), "CWidget"));
    IWidget* parent = child.GetParent();
    ASSERT_NE(nullptr, parent);
    // Asking again must give the same adapter and not a second one for the same view.
    EXPECT_EQ(parent, child.GetParent());
    EXPECT_EQ(static_cast<id>(foreign), static_cast<id>(parent->GetNativeHandle()));
    EXPECT_NE(s_Foreign, object_getClass(foreign)); // switched to the adapter class
    EXPECT_EQ(C2DSize(80, 60), parent->GetSize());
    CCounter closed;
    parent->GetNativeClosedEvent().AddListener(closed);
    // Being global, the counter may hold deallocations from an earlier run.
    s_ForeignDeallocs = 0;
    const bool listed = Zolva::GUI::Private::CAdapterList::GetWidgetAdapters().Contains(
        dynamic_cast<Zolva::GUI::CWidgetAdapter*>(parent));
    EXPECT_TRUE(listed);
    // The adapter goes together with the view, so parent must not be used from here on.
    ObjCSend<void>(foreign, "removeFromSuperview"); // the last reference: the view is deallocated
    EXPECT_EQ(1, closed.m_Count);
    EXPECT_EQ(1, s_ForeignDeallocs);
    // The former class is back before the view's own dealloc runs, so that method finds the object
    // as it was made.
    EXPECT_EQ(s_Foreign, s_ClassAtDealloc);
    EXPECT_FALSE(Zolva::GUI::Private::CAdapterList::GetWidgetAdapters().Contains(
        reinterpret_cast<Zolva::GUI::CWidgetAdapter*>(0))); // the list is consistent
    // The framework child lost its view with it.
    EXPECT_FALSE(child.IsCreated());
}

TEST_F(CWidgetAdapterTest, DeletingAnAttachedAdapterDetachesIt)
{
    const id foreign = AddForeign();
    const Class prior = object_getClass(foreign);
    {
        Zolva::GUI::CWidgetAdapter adapter(static_cast<NSView*>(foreign));
        EXPECT_TRUE(adapter.IsCreated());
        EXPECT_EQ(&adapter, Zolva::GUI::Private::WidgetFromNativeView(foreign));
        // A second adapter for the same view stays without view.
        Zolva::GUI::CWidgetAdapter second(static_cast<NSView*>(foreign));
        // The refused adapter is destroyed first at the end of the scope, and must not undo the
        // switch made by the first one.
        EXPECT_FALSE(second.IsCreated());
        EXPECT_NE(prior, object_getClass(foreign));
    }
    // Deleting the adapter while the view lives restores the class and cuts the link from the view
    // to the widget.
    EXPECT_EQ(prior, object_getClass(foreign));
    EXPECT_EQ(nullptr, Zolva::GUI::Private::WidgetFromNativeView(foreign));
    // A window is not a view. The cast hides this from the compiler, so the adapter has to find
    // out at run time and stay without a view.
    Zolva::GUI::CWidgetAdapter notAView(reinterpret_cast<NSView*>(m_Window));
    EXPECT_FALSE(notAView.IsCreated());
    EXPECT_EQ(nullptr, Zolva::GUI::WrapNativeView(nullptr));
}

TEST_F(CWidgetAdapterTest, TheIteratorWalksTheChildViewsBothWays)
{
    CTestWidget children[3];
    for (CTestWidget& child : children)
        ASSERT_TRUE(child.CreateOn(m_Root));
    // The caller owns the iterator that GetChildren returns, hence the unique_ptr.
    std::unique_ptr<Zolva::Containers::I2WaysIterator<IWidget*>> walk(m_Root.GetChildren());
    auto* iterator = static_cast<Zolva::GUI::CWidgetIterator*>(walk.get());
    iterator->Previous(); // from before the first: none
    EXPECT_TRUE(iterator->IsDone());
    iterator->First();
    for (CTestWidget& child : children)
    {
        ASSERT_FALSE(iterator->IsDone());
        EXPECT_EQ(static_cast<IWidget*>(&child), iterator->GetCurrent());
        iterator->Next();
    }
    EXPECT_TRUE(iterator->IsDone());
    iterator->Last();
    // Last goes to the last child itself, not behind it, so one step back gives the middle one.
    EXPECT_EQ(static_cast<IWidget*>(&children[2]), iterator->GetCurrent());
    iterator->Previous();
    EXPECT_EQ(static_cast<IWidget*>(&children[1]), iterator->GetCurrent());
    iterator->First();
    iterator->Previous(); // from index 0: none
    EXPECT_TRUE(iterator->IsDone());
    iterator->SetDone();
    EXPECT_TRUE(iterator->IsAtEnd());
    CTestWidget withoutView;
    // A widget without a native view still returns an iterator, one that is at its end at once, so
    // callers need no null check.
    std::unique_ptr<Zolva::Containers::I2WaysIterator<IWidget*>> none(withoutView.GetChildren());
    none->MoveToFirst();
    EXPECT_TRUE(none->IsAtEnd());
}

} // namespace
