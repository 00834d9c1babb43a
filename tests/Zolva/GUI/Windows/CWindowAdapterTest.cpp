/*
 * Checks the adapter that gives a foreign native window the framework's window interface.
 * GetOrCreate attaches it by changing the class of the window object, and a global list keeps
 * track of the adapters. The tests end that link in each possible way, by Detach, by closing the
 * window, by deleting the adapter and by DetachAll, and each time expect the prior class back and
 * the lookup to find nothing.
 */
#include "Zolva/GUI/Mac/CAdapterList.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"
#include "Zolva/GUI/Windows/CWindowAdapter.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::CWindowAdapter;
using Zolva::GUI::IWindow;
using Zolva::GUI::Private::CAdapterList;

class CWindowAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Foreign = TestViews::NewWindow(NSMakeRect(100, 200, 300, 150)); }
    void TearDown() override
    {
        // A test that has closed the window itself sets m_Foreign to nil, so it is not closed a
        // second time here.
        if (m_Foreign)
            ObjCSend<void>(m_Foreign, "close");
    }

    // As a member the pool outlives TearDown, so objects autoreleased while the window closes are
    // still collected by it.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_Foreign = nil;
};

TEST_F(CWindowAdapterTest, GetOrCreateAnswersTheFrameworkWindowOrOneAdapterPerForeignWindow)
{
    EXPECT_EQ(nullptr, CWindowAdapter::GetOrCreate(nullptr));

    // A framework window is its own window.
    Zolva::GUI::CFrameWindow framework;
    framework.SetSize(C2DSize(50, 40));
    ASSERT_TRUE(framework.CreateNative(nullptr));
    EXPECT_EQ(static_cast<IWindow*>(&framework), CWindowAdapter::GetOrCreate(framework.GetNativeHandle()));
    // The lookup knows adapters only, so a framework window is not found there although
    // GetOrCreate answers it.
    EXPECT_EQ(nullptr, CWindowAdapter::LookupAdapter(framework.GetNativeHandle()));

    // The class before attaching is kept, as getting exactly this one back is the sign of a clean
    // detach.
    const Class prior = object_getClass(m_Foreign);
    IWindow* adapter = CWindowAdapter::GetOrCreate(static_cast<NSWindow*>(m_Foreign));
    ASSERT_NE(nullptr, adapter);
    // A second request finds the existing adapter and makes no new one.
    EXPECT_EQ(adapter, CWindowAdapter::GetOrCreate(static_cast<NSWindow*>(m_Foreign)));
    EXPECT_EQ(adapter, CWindowAdapter::LookupAdapter(static_cast<NSWindow*>(m_Foreign)));
    EXPECT_NE(prior, object_getClass(m_Foreign));
    const std::string name = class_getName(object_getClass(m_Foreign));
    EXPECT_NE(std::string::npos, name.find("GUIWindowAdapter_NSWindow")) << name;
    EXPECT_EQ(C2DSize(300, 150), adapter->GetSize());
    EXPECT_TRUE(CAdapterList::GetWindowAdapters().Contains(dynamic_cast<CWindowAdapter*>(adapter)));

    // The window's moves reach the adapter's listeners.
    CCounter bounds;
    adapter->GetBoundsChangedEvent().AddListener(bounds);
    ObjCSend<void, NSPoint>(m_Foreign, "setFrameOrigin:", NSMakePoint(10, 20));
    EXPECT_EQ(1, bounds.m_Count);

    // Detached: the prior class is back, nothing more arrives, the adapter stays without window.
    auto* concrete = dynamic_cast<CWindowAdapter*>(adapter);
    concrete->Detach();
    EXPECT_EQ(prior, object_getClass(m_Foreign));
    EXPECT_FALSE(adapter->IsCreated());
    EXPECT_EQ(nullptr, CWindowAdapter::LookupAdapter(static_cast<NSWindow*>(m_Foreign)));
    // The window itself still moves, but the count stays at 1 because the adapter no longer hears
    // of it.
    ObjCSend<void, NSPoint>(m_Foreign, "setFrameOrigin:", NSMakePoint(30, 40));
    EXPECT_EQ(1, bounds.m_Count);
    // The conversion to the interface happens while the object is alive. After the delete only the
    // pointer value is looked up in the list.
    Zolva::GUI::IObjectAdapter* listed = concrete;
    delete concrete;
    EXPECT_FALSE(CAdapterList::GetWindowAdapters().Contains(listed));
    framework.Destroy();
}

TEST_F(CWindowAdapterTest, ClosingTheForeignWindowRunsTheCloseSequenceAndDeletesTheAdapter)
{
    const Class prior = object_getClass(m_Foreign);
    IWindow* adapter = CWindowAdapter::GetOrCreate(static_cast<NSWindow*>(m_Foreign));
    // Taken before the close, which deletes the adapter and makes any later cast of it invalid.
    Zolva::GUI::IObjectAdapter* listed = dynamic_cast<CWindowAdapter*>(adapter);
    CCounter closed;
    adapter->GetNativeClosedEvent().AddListener(closed);
    // The extra reference keeps the window object alive after its close, so its class can still be
    // read. It is given back at the end.
    ObjCSend(m_Foreign, "retain");
    ObjCSend<void>(m_Foreign, "close");
    EXPECT_EQ(1, closed.m_Count);
    EXPECT_FALSE(CAdapterList::GetWindowAdapters().Contains(listed));
    EXPECT_EQ(nullptr, CWindowAdapter::LookupAdapter(static_cast<NSWindow*>(m_Foreign)));
    EXPECT_EQ(prior, object_getClass(m_Foreign));
    ObjCSend<void>(m_Foreign, "release");
    m_Foreign = nil;
}

TEST_F(CWindowAdapterTest, DeletingAnAttachedAdapterDetachesItAndNoWindowGivesAnEmptyAdapter)
{
    const Class prior = object_getClass(m_Foreign);
    // The adapter is still attached when it is deleted, so its destructor has to restore the
    // class.
    delete dynamic_cast<CWindowAdapter*>(CWindowAdapter::GetOrCreate(static_cast<NSWindow*>(m_Foreign)));
    EXPECT_EQ(prior, object_getClass(m_Foreign));
    EXPECT_EQ(nullptr, CWindowAdapter::LookupAdapter(static_cast<NSWindow*>(m_Foreign)));

    // A view is no window: the adapter stays without native window.
    const id view = TestViews::NewView(NSMakeRect(0, 0, 10, 10));
    // The cast hides the real type, so the constructor has to find out from the object itself that
    // it is no window.
    CWindowAdapter empty(static_cast<NSWindow*>(view));
    EXPECT_FALSE(empty.IsCreated());
    ObjCSend<void>(view, "release");
}

TEST_F(CWindowAdapterTest, DetachAllLetsGoOfEveryAdapterStillAlive)
{
    const Class prior = object_getClass(m_Foreign);
    IWindow* adapter = CWindowAdapter::GetOrCreate(static_cast<NSWindow*>(m_Foreign));
    ASSERT_NE(nullptr, adapter);
    CAdapterList::GetWindowAdapters().DetachAll(); // what the image's unload does
    EXPECT_EQ(prior, object_getClass(m_Foreign));
    EXPECT_EQ(nullptr, CWindowAdapter::LookupAdapter(static_cast<NSWindow*>(m_Foreign)));
}

} // namespace
