/*
 * Exercises the editor adapter that stands between a plug-in view and its parent window: opening,
 * closing, resizing on the view's request, detaching and reference counting. The fixture owns a
 * fake view and a listener that counts size changes; a test creates the adapter over them and the
 * fixture takes it down again. The view's own reference count shows whether the adapter holds it,
 * 2 while held and 1 afterwards.
 */
#include <gtest/gtest.h>

#include "Support/TestCommands.h"
#include "Zolva/Audio/PluginHost/VST3Host/Editor/CVST3EditorAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestView.h"

using Zolva::Audio::VST3Host::CVST3EditorAdapter;
using ZolvaTest::CFunctionCommand;
using ZolvaTest::CVST3TestView;

namespace {

// An editor over a test view, with the size notifications counted.
class VST3EditorFixture : public ::testing::Test
{
protected:
    VST3EditorFixture() : m_Command([this] { ++m_SizeChanges; }) {}
    // Tears down an editor the test left alive. A test that calls Release itself leaves a null
    // pointer, so nothing is released twice. The view and the command are members and outlive this
    // body.
    ~VST3EditorFixture() override
    {
        if (m_pEditor)
            Release();
    }

    void Create()
    {
        m_pEditor = new CVST3EditorAdapter(&m_View);
        m_pEditor->GetSizeChangedEvent().AddListener(m_Command);
    }
    // The listener goes first, so a size change during Detach is not counted. The final release
    // must reach 0, which makes every test that ends here fail if it leaked a reference to the
    // adapter.
    void Release()
    {
        m_pEditor->GetSizeChangedEvent().RemoveListener(&m_Command);
        m_pEditor->Detach();
        EXPECT_EQ(0u, m_pEditor->release());
        m_pEditor = nullptr;
    }

    CVST3TestView m_View;
    CVST3EditorAdapter* m_pEditor = nullptr;
    int m_SizeChanges = 0;
    CFunctionCommand m_Command;
    // Only the address matters: it serves as the parent handle that the view has to receive
    // unchanged.
    int m_Parent = 0;
};

} // namespace

TEST_F(VST3EditorFixture, OpenReadsTheSizeBeforeAndAfterAttaching)
{
    Create();
    // One reference is the test's and one the adapter's. The adapter also registers as the view's
    // frame on construction, before any Open.
    EXPECT_EQ(2u, m_View.m_References.load());
    EXPECT_EQ(static_cast<::VST3::IPlugFrame*>(m_pEditor), m_View.m_pFrame);

    ASSERT_TRUE(m_pEditor->Open(&m_Parent));
    EXPECT_EQ(2, m_SizeChanges);
    EXPECT_EQ(&m_Parent, m_View.m_pParent);
    EXPECT_EQ(420, m_pEditor->GetSize().GetWidth());
    EXPECT_EQ(310, m_pEditor->GetSize().GetHeight());

    m_pEditor->Close();
    EXPECT_EQ(1, m_View.m_RemovedCalls);
    // The third change is the size falling back to zero on Close, after the two from Open.
    EXPECT_EQ(3, m_SizeChanges);
    EXPECT_EQ(0, m_pEditor->GetSize().GetWidth());

    Release();
    EXPECT_EQ(1u, m_View.m_References.load());
    EXPECT_EQ(nullptr, m_View.m_pFrame);
    // Still one call: the Detach inside Release does not remove a view that Close has already
    // removed.
    EXPECT_EQ(1, m_View.m_RemovedCalls);
}

TEST_F(VST3EditorFixture, ViewsThatCannotBeOpened)
{
    struct Case
    {
        const char* what;
        bool supportsNSView;
        ::VST3::tresult attachResult;
        int attachedCalls;
    };
    // A view that does not support NSView is never asked to attach; one that does is asked once
    // and refuses.
    const Case cases[] = {
        {"no NSView", false, ::VST3::kResultOk, 0},
        {"attached fails", true, ::VST3::kResultFalse, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CVST3TestView view;
        view.m_SupportsNSView = test.supportsNSView;
        view.m_AttachResult = test.attachResult;
        CVST3EditorAdapter* editor = new CVST3EditorAdapter(&view);
        EXPECT_FALSE(editor->Open(&m_Parent));
        EXPECT_EQ(test.attachedCalls, view.m_AttachedCalls);
        // Nothing was attached, so nothing is removed.
        editor->Close();
        EXPECT_EQ(0, view.m_RemovedCalls);
        editor->release();
        // Here the adapter is released without a Detach, and its reference to the view is given
        // back all the same.
        EXPECT_EQ(1u, view.m_References.load());
    }
}

TEST_F(VST3EditorFixture, CloseOfANeverOpenedEditorRemovesNothing)
{
    Create();
    m_pEditor->Close();
    EXPECT_EQ(0, m_View.m_RemovedCalls);
    EXPECT_EQ(0, m_SizeChanges);
}

TEST_F(VST3EditorFixture, ResizeViewRecordsAnnouncesAndConfirms)
{
    Create();
    ASSERT_TRUE(m_pEditor->Open(&m_Parent));
    // Leaves out the two notifications that Open caused.
    m_SizeChanges = 0;

    ::VST3::ViewRect same{10, 10, 430, 320};
    // The rectangle is offset by 10 but measures 430 - 10 = 420 by 320 - 10 = 310, the current
    // size, so the request succeeds without a notification.
    EXPECT_EQ(::VST3::kResultOk, m_pEditor->resizeView(&m_View, &same));
    EXPECT_EQ(0, m_SizeChanges);

    ::VST3::ViewRect larger{0, 0, 600, 400};
    EXPECT_EQ(::VST3::kResultOk, m_pEditor->resizeView(&m_View, &larger));
    EXPECT_EQ(1, m_SizeChanges);
    EXPECT_EQ(600, m_pEditor->GetSize().GetWidth());
    // The count fits one onSize call for each accepted request, including the one that changed
    // nothing.
    EXPECT_EQ(2, m_View.m_OnSizeCalls);
    EXPECT_EQ(600, m_View.m_Size.right);

    CVST3TestView other;
    ::VST3::ViewRect small{0, 0, 10, 10};
    // A foreign view, a null rectangle and a null view are all refused, and none of them touches
    // the recorded size.
    EXPECT_EQ(::VST3::kInvalidArgument, m_pEditor->resizeView(&other, &small));
    EXPECT_EQ(::VST3::kInvalidArgument, m_pEditor->resizeView(&m_View, nullptr));
    EXPECT_EQ(::VST3::kInvalidArgument, m_pEditor->resizeView(nullptr, &small));
    EXPECT_EQ(600, m_pEditor->GetSize().GetWidth());
    EXPECT_EQ(1, m_SizeChanges);
}

TEST_F(VST3EditorFixture, FailingGetSizeKeepsThePreviousSize)
{
    Create();
    m_View.m_FailGetSize = true;
    // A view that cannot tell its size still opens; the size stays at its initial zero and no
    // change is announced.
    ASSERT_TRUE(m_pEditor->Open(&m_Parent));
    EXPECT_EQ(0, m_SizeChanges);
    EXPECT_EQ(0, m_pEditor->GetSize().GetWidth());
    m_pEditor->Idle();
}

TEST_F(VST3EditorFixture, DetachedEditorCannotBeOpened)
{
    Create();
    ASSERT_TRUE(m_pEditor->Open(&m_Parent));
    // Detaching an open editor removes the view and drops the reference to it. From then on the
    // adapter has no view, so even a request naming the former one is invalid. The fixture
    // detaches once more at the end, which must do no harm.
    m_pEditor->Detach();
    EXPECT_EQ(1, m_View.m_RemovedCalls);
    EXPECT_EQ(1u, m_View.m_References.load());
    EXPECT_FALSE(m_pEditor->Open(&m_Parent));
    ::VST3::ViewRect rect{0, 0, 1, 1};
    EXPECT_EQ(::VST3::kInvalidArgument, m_pEditor->resizeView(&m_View, &rect));
}

TEST_F(VST3EditorFixture, InterfaceQueriesShareOneCount)
{
    Create();
    void* first = nullptr;
    void* second = nullptr;
    // Each successful query adds a reference that the caller has to release, here through the
    // queried interface.
    ASSERT_EQ(::VST3::kResultOk, m_pEditor->queryInterface(::VST3::IPlugFrame::iid, &first));
    ASSERT_EQ(::VST3::kResultOk, m_pEditor->queryInterface(::VST3::IPlugFrame::iid, &second));
    EXPECT_EQ(static_cast<::VST3::IPlugFrame*>(m_pEditor), first);
    static_cast<::VST3::IPlugFrame*>(first)->release();
    static_cast<::VST3::IPlugFrame*>(second)->release();

    void* unknown = nullptr;
    ASSERT_EQ(::VST3::kResultOk, m_pEditor->queryInterface(::VST3::FUnknown::iid, &unknown));
    EXPECT_EQ(static_cast<Zolva::Audio::VST3Host::VST3FUnknown*>(m_pEditor), unknown);
    static_cast<::VST3::FUnknown*>(unknown)->release();

    // Starts non-null so that the check can tell that a failed query writes null to the result.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(::VST3::kNoInterface, m_pEditor->queryInterface(::VST3::IPlugView::iid, &none));
    EXPECT_EQ(nullptr, none);
    // The adapter survives: its own reference remains, released by the fixture.
    EXPECT_EQ(2u, m_pEditor->addRef());
    EXPECT_EQ(1u, m_pEditor->release());
}
