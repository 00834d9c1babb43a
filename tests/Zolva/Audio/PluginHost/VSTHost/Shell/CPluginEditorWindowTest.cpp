// The hosted plug-in editor window with an editor of the test's own: opening in the content view, the idle timer on
// the window's run loop, the title, following the editor's size, and closing the editor whenever the native window
// goes.

#include <gtest/gtest.h>

#include <CoreFoundation/CFRunLoop.h>

#include <chrono>
#include <string>
#include <vector>

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

using Zolva::Audio::PluginHost::CPluginEditorWindow;
using Zolva::Core::C2DSize;

namespace {

// An editor that records what the window asks of it; its size changes when the test says so.
class CWindowTestEditor : public Zolva::Audio::Plugin::IPluginEditor
{
public:
    Zolva::Core::C2DSize GetSize() const override { return m_Size; }
    Zolva::Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    bool Open(void* parentView) override
    {
        m_Calls.push_back("open");
        m_pParent = parentView;
        m_IsOpen = m_OpenResult;
        return m_OpenResult;
    }
    void Close() override
    {
        m_Calls.push_back("close");
        m_IsOpen = false;
    }
    void Idle() override { ++m_Idles; }
    void Resize(const C2DSize& size)
    {
        m_Size = size;
        m_SizeEvent.Notify();
    }
    int Count(const char* call) const
    {
        int count = 0;
        for (const std::string& c : m_Calls)
            count += c == call;
        return count;
    }

    C2DSize m_Size{400, 300};
    Zolva::Core::CEventProvider m_SizeEvent;
    bool m_OpenResult = true;
    bool m_IsOpen = false;
    void* m_pParent = nullptr;
    int m_Idles = 0;
    std::vector<std::string> m_Calls;
};

// Runs the run loop until the condition holds or the seconds passed.
template <class F>
bool RunLoopUntil(F done, double seconds = 2.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    return done();
}

class PluginEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInSetMainScreenSize(1000, 800);
        m_Product.SetName("Hosted Gain");
        m_Parent = TestViews::NewWindow(NSMakeRect(50, 50, 300, 200));
        ObjCSend<void, id>(m_Parent, "orderFront:", nil);
    }
    void TearDown() override
    {
        ObjCSend<void>(m_Parent, "close");
        CocoaStandInSetMainScreenSize(1440, 900);
    }
    NSView* ParentView() const { return static_cast<NSView*>(ObjCSend(m_Parent, "contentView")); }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    Zolva::Audio::DSP::CFilterProductInfo m_Product;
    CWindowTestEditor m_Editor;
    id m_Parent = nil;
};

} // namespace

TEST_F(PluginEditorWindowTest, TheEditorOpensInTheContentViewOfAWindowOwnedByTheParentsWindow)
{
    CPluginEditorWindow window;
    window.SetTitlePrefix("Orvy: ");
    ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, ParentView()));
    ASSERT_TRUE(window.IsCreated());
    EXPECT_EQ(3u, ObjCSend<NSUInteger>(window.GetNativeHandle(), "styleMask"));
    EXPECT_EQ(static_cast<void*>(window.GetContentView()), m_Editor.m_pParent);
    EXPECT_EQ(C2DSize(400, 300), window.GetClientSize());
    EXPECT_STREQ("Orvy: Hosted Gain", window.GetTitle());
    EXPECT_EQ(m_Parent, static_cast<id>(window.GetNativeWindow()));
    // The idle runs on the window's run loop while the window is open.
    EXPECT_TRUE(RunLoopUntil([&] { return m_Editor.m_Idles >= 2; }));
    // An editor that resizes itself resizes the content at once.
    m_Editor.Resize(C2DSize(250, 120));
    EXPECT_EQ(C2DSize(250, 120), window.GetClientSize());
    // Closing the window by hand closes the editor and stops the idle.
    CocoaStandInPressCloseButton(window.GetNativeHandle());
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(m_Editor.m_IsOpen);
    const int idles = m_Editor.m_Idles;
    RunLoopUntil([] { return false; }, 0.15);
    EXPECT_EQ(idles, m_Editor.m_Idles);
    EXPECT_EQ(&m_Editor, window.GetEditor()) << "the editor stays set until SetEditor or the destructor";
    // A later SetEditor with the same editor opens it again.
    ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, ParentView()));
    EXPECT_TRUE(m_Editor.m_IsOpen);
    EXPECT_EQ(2, m_Editor.Count("open"));
}

TEST_F(PluginEditorWindowTest, NoEditorClosesTheWindowAnswersFalseAndLeavesTheTitle)
{
    CPluginEditorWindow window;
    window.SetTitlePrefix("A / ");
    ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, nullptr));
    EXPECT_STREQ("A / Hosted Gain", window.GetTitle());
    EXPECT_FALSE(window.SetEditor(nullptr, &m_Product, nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(m_Editor.m_IsOpen);
    EXPECT_EQ(nullptr, window.GetEditor());
    EXPECT_STREQ("A / Hosted Gain", window.GetTitle());
    // The old editor no longer drives the window's size.
    m_Editor.Resize(C2DSize(10, 10));
    EXPECT_FALSE(window.IsCreated());
}

TEST_F(PluginEditorWindowTest, TheTitleIsThePrefixAndTheNameWithoutSeparator)
{
    struct SCase
    {
        const char* what;
        const char* prefix;
        bool product;
        const char* title;
    };
    const SCase cases[] = {
        {"prefix and name", "Shell: ", true, "Shell: Hosted Gain"},
        {"empty prefix gives the bare name", "", true, "Hosted Gain"},
        {"no product information", "Shell: ", false, "Shell: Plug-In"},
    };
    for (const SCase& c : cases)
    {
        CPluginEditorWindow window;
        window.SetTitlePrefix(c.prefix);
        ASSERT_TRUE(window.SetEditor(&m_Editor, c.product ? &m_Product : nullptr, nullptr)) << c.what;
        EXPECT_STREQ(c.title, window.GetTitle()) << c.what;
        window.SetEditor(nullptr, nullptr, nullptr);
    }
    // The current prefix does not touch the title; another one retitles at once.
    CPluginEditorWindow window;
    window.SetTitlePrefix("P ");
    ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, nullptr));
    window.SetTitle("Changed elsewhere");
    window.SetTitlePrefix("P ");
    EXPECT_STREQ("Changed elsewhere", window.GetTitle());
    window.SetTitlePrefix("Q ");
    EXPECT_STREQ("Q Hosted Gain", window.GetTitle());
}

TEST_F(PluginEditorWindowTest, AnEditorThatDoesNotOpenLeavesNoWindowAndNoTimer)
{
    m_Editor.m_OpenResult = false;
    CPluginEditorWindow window;
    EXPECT_FALSE(window.SetEditor(&m_Editor, &m_Product, nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_STREQ("Hosted Gain", window.GetTitle()) << "the title is set all the same";
    EXPECT_GE(m_Editor.Count("close"), 1);
    RunLoopUntil([] { return false; }, 0.15);
    EXPECT_EQ(0, m_Editor.m_Idles);
}

TEST_F(PluginEditorWindowTest, DestroyAndTheDestructorCloseTheEditor)
{
    {
        CPluginEditorWindow window;
        ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, nullptr));
        window.Destroy();
        EXPECT_FALSE(window.IsCreated());
        EXPECT_FALSE(m_Editor.m_IsOpen);
        ASSERT_TRUE(window.SetEditor(&m_Editor, &m_Product, nullptr));
        EXPECT_TRUE(m_Editor.m_IsOpen);
    }
    EXPECT_FALSE(m_Editor.m_IsOpen);
    // The size listener went with the window.
    m_Editor.Resize(C2DSize(20, 20));
    RunLoopUntil([] { return false; }, 0.1);
}
