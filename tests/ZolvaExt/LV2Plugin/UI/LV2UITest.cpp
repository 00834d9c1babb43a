#include "LV2UITestHost.h"

#include "Support/HostProgram.h"
#include "Support/PngPixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/X11TestHost.h"
#include "Support/XvfbServer.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LV2UI_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LV2UI_TEST_ASAN 1
#endif
#ifdef LV2UI_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using ZolvaTest::CLV2TestBundle;
using ZolvaTest::CLV2TestInstance;
using ZolvaTest::CLV2TestUI;
using ZolvaTest::CLV2TestURIDs;
using ZolvaTest::CX11TestHost;
using ZolvaTest::CXvfbServer;

// Where the factory skins of every edition put what the tests act on (window coordinates from the top left): the
// 1.2 kHz knob of the first channel (its band at 264, 340, the 44-pixel knob at 14, 32 in it), the main menu and
// the next-preset buttons in the title row, and the Bypass switch.
const int kKnobX = 264 + 14 + 22;
const int kKnobY = 340 + 32 + 22;
const int kKnobLeft = 264 + 14;
const int kKnobTop = 340 + 32;
const int kKnobSize = 44;
const int kValueX = 264 + 5 + 31;
const int kValueY = 340 + 86 + 10;
const int kMenuX = 934 + 15;
const int kNextPresetX = 638 + 15;
const int kTitleRowY = 11 + 12;
const double kRate = 44100;

struct SEdition
{
    const char* m_Name;
};

std::string BundleName(const char* edition)
{
    return std::string("orvy-eq-") + edition;
}

// Live heap bytes of the process (what a leak makes grow; freed memory held for reuse does not count).
size_t LiveHeapBytes()
{
#ifdef LV2UI_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long ResidentKiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class LV2UIFixture : public ::testing::Test
{
protected:
    void Start(const char* edition, double rate = kRate)
    {
        std::string why;
        m_Server = CXvfbServer::Display(&why);
        if (m_Server.empty())
            GTEST_SKIP() << why;
        // The UI opens its own connection to the display the host runs on.
        setenv("DISPLAY", m_Server.c_str(), 1);
        m_Host.reset(new CX11TestHost(m_Server));
        ASSERT_NE(nullptr, m_Host->Get());
        m_Bundle.reset(new CLV2TestBundle(ORVY_EQ_LV2_DIR, BundleName(edition)));
        ASSERT_EQ("", m_Bundle->GetError());
        m_Instance.reset(new CLV2TestInstance(*m_Bundle, rate, m_URIDs));
        ASSERT_NE(nullptr, m_Instance->GetHandle());
        m_Parent = m_Host->MakeParent(0, 0, 1000, 600);
    }

    void TearDown() override
    {
        m_UI.reset();
        m_Instance.reset();
        m_Bundle.reset();
        m_Host.reset();
    }

    void Open(const CLV2TestUI::SOptions& options = CLV2TestUI::SOptions())
    {
        m_UI.reset(new CLV2TestUI(*m_Bundle, *m_Instance, m_URIDs, m_Parent, options));
        ASSERT_NE(nullptr, m_UI->GetHandle());
        ASSERT_NE(0u, m_UI->GetWidget());
        Idle();
        // The first drawing may reach the window over a few idle calls, as the server and the editor's timers
        // allow: the tests start from a window that shows the knobs.
        ASSERT_TRUE(IdleUntil([&] { return Colours(KnobPixels()) > 4; })) << "the 1.2 kHz knob was never drawn";
    }

    static size_t Colours(std::vector<uint32_t> pixels)
    {
        std::sort(pixels.begin(), pixels.end());
        return size_t(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
    }

    // How many pixels differ between two pictures of one area.
    static size_t Changed(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after)
    {
        size_t changed = 0;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            changed += before[i] != after[i];
        return changed;
    }

    // Idle calls as a host makes them, each after the server has what was sent so far.
    int Idle(int passes = 3)
    {
        int result = 0;
        for (int pass = 0; pass < passes; ++pass)
        {
            XSync(m_Host->Get(), False);
            result = m_UI->Idle();
        }
        return result;
    }

    // Idle calls at a host's pace (every 20 ms) until the condition holds (at most 10 s, however slow the
    // machine): what the editor does on its timers happens meanwhile. Whether it held.
    template <class Condition>
    bool IdleUntil(Condition condition)
    {
        return CX11TestHost::WaitUntil([&] {
            Idle(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            return condition();
        });
    }

    std::vector<uint32_t> Pixels(int* width, int* height)
    {
        return m_Host->ReadPixels(m_UI->GetWidget(), width, height);
    }

    std::vector<uint32_t> KnobPixels()
    {
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> all = Pixels(&width, &height);
        std::vector<uint32_t> knob;
        for (int y = kKnobTop; y < kKnobTop + kKnobSize && y < height; ++y)
            for (int x = kKnobLeft; x < kKnobLeft + kKnobSize && x < width; ++x)
                knob.push_back(all[size_t(y) * size_t(width) + size_t(x)]);
        return knob;
    }

    // Drags the 1.2 kHz knob up by the pixels with XTest, an idle pass after each step.
    void DragKnobUp(int pixels)
    {
        const Window widget = m_UI->GetWidget();
        m_Host->MoveTo(widget, kKnobX, kKnobY);
        Idle(1);
        m_Host->Button(1, true);
        Idle(1);
        for (int step = 1; step <= 4; ++step)
        {
            m_Host->MoveTo(widget, kKnobX, kKnobY - pixels * step / 4);
            Idle(1);
        }
        m_Host->Button(1, false);
        Idle();
    }

    // The gain in dB of a 1.2 kHz sine through the instance's first output, after the glide has settled.
    double GainAt1200Hz()
    {
        const double w = 2 * M_PI * 1200 / kRate;
        const uint64_t blocks = 40;
        double in = 0;
        double out = 0;
        for (uint64_t b = 0; b < blocks; ++b)
        {
            m_Instance->Run(b * CLV2TestInstance::kBlock, [w](uint64_t n) { return float(0.25 * std::sin(w * n)); });
            if (b < blocks - 8)
                continue;
            for (float sample : m_Instance->FirstOutput())
                out += double(sample) * sample;
            in += 0.25 * 0.25 / 2 * CLV2TestInstance::kBlock;
        }
        return 10 * std::log10(out / in);
    }

    std::string m_Server;
    std::unique_ptr<CX11TestHost> m_Host;
    CLV2TestURIDs m_URIDs;
    std::unique_ptr<CLV2TestBundle> m_Bundle;
    std::unique_ptr<CLV2TestInstance> m_Instance;
    std::unique_ptr<CLV2TestUI> m_UI;
    Window m_Parent = 0;
};

class LV2UIEdition : public LV2UIFixture, public ::testing::WithParamInterface<SEdition>
{
};

TEST_P(LV2UIEdition, ShowsTheEditorAsTheHostDriverDrawsIt)
{
    Start(GetParam().m_Name);
    Open();
    TemporaryFolder folder;
    const std::string picture = folder / "editor.png";
    const ZolvaTest::SHostResult host =
        ZolvaTest::RunHostProgram(RTAS_HOST_PROGRAM, std::string(ORVY_EQ_BUNDLES_DIR) + "/" +
                                                         BundleName(GetParam().m_Name) + ".dpm --editor-png " + picture);
    ASSERT_EQ(0, host.m_Exit) << host.m_Output;
    int expectedWidth = 0;
    int expectedHeight = 0;
    const std::vector<uint32_t> expected = ZolvaTest::ReadPixels(picture, &expectedWidth, &expectedHeight);
    ASSERT_FALSE(expected.empty());
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = Pixels(&width, &height);
    ASSERT_EQ(expectedWidth, width);
    ASSERT_EQ(expectedHeight, height);
    size_t equal = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        equal += (expected[i] & 0xFFFFFFu) == shown[i];
    EXPECT_GE(double(equal) / double(shown.size()), 0.99) << equal << " of " << shown.size() << " pixels equal";
    // The host was told the editor's size.
    ASSERT_FALSE(m_UI->m_Sizes.empty());
    EXPECT_EQ(std::make_pair(width, height), m_UI->m_Sizes.back());
}

TEST_P(LV2UIEdition, ADragOfTheKnobIsOneGestureOfPortWritesThatTheDSPFollows)
{
    Start(GetParam().m_Name);
    Open();
    const int port = m_Bundle->FindControl("1.2 kHz");
    ASSERT_GE(port, 0);
    EXPECT_NEAR(0, GainAt1200Hz(), 0.5);
    DragKnobUp(40);
    ASSERT_FALSE(m_UI->m_Writes.empty());
    for (const auto& write : m_UI->m_Writes)
        EXPECT_EQ(uint32_t(port), write.first);
    const float value = m_UI->m_Writes.back().second;
    EXPECT_GT(value, 5.f);
    ASSERT_GE(m_UI->m_Touches.size(), 2u);
    EXPECT_EQ(std::make_pair(uint32_t(port), true), m_UI->m_Touches.front());
    EXPECT_EQ(std::make_pair(uint32_t(port), false), m_UI->m_Touches.back());
    // The port carries the value (the host wrote it), and the equaliser boosts 1.2 kHz by about as much.
    EXPECT_EQ(value, m_Instance->Control(port));
    EXPECT_NEAR(value, GainAt1200Hz(), 1.5);
}

TEST_P(LV2UIEdition, AHostsPortValueMovesTheKnobWithoutAnEcho)
{
    Start(GetParam().m_Name);
    Open();
    const int port = m_Bundle->FindControl("1.2 kHz");
    ASSERT_GE(port, 0);
    const std::vector<uint32_t> before = KnobPixels();
    m_UI->PortEvent(port, -15.f);
    Idle();
    EXPECT_TRUE(IdleUntil([&] { return Changed(before, KnobPixels()) > 20; }));
    const std::vector<uint32_t> after = KnobPixels();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(m_UI->m_Writes.empty());
    // A block of audio takes the port's value as the knob shows it: still no write, no jump back.
    EXPECT_NEAR(-15, GainAt1200Hz(), 1.5);
    Idle();
    EXPECT_TRUE(m_UI->m_Writes.empty());
    EXPECT_EQ(after, KnobPixels());
}

TEST_P(LV2UIEdition, TheMainMenuOpensInAPopUpWindowAndEscapeClosesIt)
{
    Start(GetParam().m_Name);
    Open();
    const std::vector<Window> before = m_Host->PopUps();
    std::atomic<bool> seen(false);
    std::thread person([&] {
        CX11TestHost hand(m_Server);
        seen = CX11TestHost::WaitUntil([&] { return hand.PopUps().size() > before.size(); });
        hand.Type(XK_Escape);
        // Should Escape not close it, a click away from it does, so that the test ends either way.
        if (!CX11TestHost::WaitUntil([&] { return hand.PopUps().size() == before.size(); }, 3))
            hand.Click(DefaultRootWindow(hand.Get()), 1500, 1100);
    });
    m_Host->Click(m_UI->GetWidget(), kMenuX, kTitleRowY);
    Idle();
    person.join();
    EXPECT_TRUE(seen);
    EXPECT_EQ(before, m_Host->PopUps());
    EXPECT_EQ(0, Idle());
}

const SEdition kEditions[] = {{"dual"}, {"stereo"}, {"mono"}};

INSTANTIATE_TEST_SUITE_P(Editions, LV2UIEdition, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<SEdition>& info) { return std::string(info.param.m_Name); });

TEST_F(LV2UIFixture, TheAboutBoxOpensFromTheMenuAsAWindowOfItsOwnAndAClickClosesIt)
{
    Start("mono");
    Open();
    const std::vector<Window> popUps = m_Host->PopUps();
    const std::vector<Window> dialogs = m_Host->Dialogs();
    std::atomic<bool> done(false);
    bool chosen = false;
    bool shown = false;
    size_t colours = 0;
    bool closedByClick = false;
    std::thread person([&] {
        CX11TestHost hand(m_Server);
        // About is the main menu's last item: a click on the menu's bottom row.
        Window menu = 0;
        chosen = CX11TestHost::WaitUntil([&] {
            const std::vector<Window> now = hand.PopUps();
            if (now.size() <= popUps.size())
                return false;
            menu = now.back();
            return true;
        });
        XWindowAttributes attributes{};
        if (chosen && XGetWindowAttributes(hand.Get(), menu, &attributes))
            hand.Click(menu, attributes.width / 2, attributes.height - 4 - 10);
        Window about = 0;
        shown = CX11TestHost::WaitUntil([&] {
            const std::vector<Window> now = hand.Dialogs();
            if (now.size() <= dialogs.size())
                return false;
            about = now.back();
            int width = 0;
            int height = 0;
            const std::vector<uint32_t> pixels = hand.ReadPixels(about, &width, &height);
            std::vector<uint32_t> distinct(pixels);
            std::sort(distinct.begin(), distinct.end());
            colours = size_t(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
            return colours > 16;
        });
        if (shown)
        {
            hand.Click(about, 200, 100);
            closedByClick = CX11TestHost::WaitUntil([&] { return hand.Dialogs().size() == dialogs.size(); }, 5);
        }
        // Whatever failed, the menu and the box go, so that the editor's idle comes back and the test ends.
        if (!closedByClick)
        {
            hand.Type(XK_Escape);
            if (!CX11TestHost::WaitUntil([&] { return hand.Dialogs().size() == dialogs.size(); }, 3))
                XDestroyWindow(hand.Get(), m_Parent);
            XSync(hand.Get(), False);
        }
        done = true;
    });
    m_Host->Click(m_UI->GetWidget(), kMenuX, kTitleRowY);
    // The host goes on calling idle; each call comes back once the menu and the box are gone.
    const bool returned = IdleUntil([&] { return done.load(); });
    person.join();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(shown) << colours << " colours in the box";
    EXPECT_TRUE(closedByClick);
    EXPECT_EQ(0, Idle());
    EXPECT_EQ(dialogs, m_Host->Dialogs());
    EXPECT_EQ(popUps, m_Host->PopUps());
    // The editor goes on: a host's value moves the knob.
    const std::vector<uint32_t> before = KnobPixels();
    m_UI->PortEvent(m_Bundle->FindControl("1.2 kHz"), -15.f);
    Idle();
    EXPECT_TRUE(IdleUntil([&] { return Changed(before, KnobPixels()) > 20; }));
}

TEST_F(LV2UIFixture, APresetChosenInTheEditorAndBypassReachTheHostsPorts)
{
    Start("mono");
    Open();
    m_Host->Click(m_UI->GetWidget(), kNextPresetX, kTitleRowY);
    Idle();
    EXPECT_FALSE(m_UI->m_Writes.empty());
    for (const auto& write : m_UI->m_Writes)
        EXPECT_EQ(write.second, m_Instance->Control(int(write.first)));
    const int enabled = m_Bundle->FindSymbol("enabled");
    ASSERT_GE(enabled, 0);
    m_UI->m_Writes.clear();
    m_Host->Click(m_UI->GetWidget(), 848 + 10, kTitleRowY);
    Idle();
    ASSERT_FALSE(m_UI->m_Writes.empty());
    EXPECT_EQ(std::make_pair(uint32_t(enabled), 0.f), m_UI->m_Writes.back());
}

TEST_F(LV2UIFixture, AValueTypedIntoTheFieldReachesTheHost)
{
    Start("mono");
    Open();
    const int port = m_Bundle->FindControl("1.2 kHz");
    ASSERT_GE(port, 0);
    // A double click on the 1.2 kHz value field opens its fine edit box.
    const Window widget = m_UI->GetWidget();
    m_Host->Click(widget, kValueX, kValueY);
    m_Host->Click(widget, kValueX, kValueY);
    // The fine edit box shows as a window of its own and has the keyboard.
    ASSERT_TRUE(IdleUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_Host->Get(), &focus, &revert);
        return m_Host->Dialogs().size() == 1 && m_Host->Dialogs().front() == focus;
    }));
    for (KeySym key : {XK_minus, XK_6, XK_Return})
        m_Host->Type(key);
    Idle();
    ASSERT_FALSE(m_UI->m_Writes.empty());
    EXPECT_EQ(std::make_pair(uint32_t(port), -6.f), m_UI->m_Writes.back());
    EXPECT_NEAR(-6, GainAt1200Hz(), 1.5);
    EXPECT_TRUE(IdleUntil([&] { return m_Host->Dialogs().empty(); }));
}

TEST_F(LV2UIFixture, WithoutInstanceAccessOrParentThereIsNoUIAndAMessage)
{
    Start("mono");
    for (int missing = 0; missing < 2; ++missing)
    {
        CLV2TestUI::SOptions options;
        (missing == 0 ? options.m_InstanceAccess : options.m_Parent) = false;
        CLV2TestUI ui(*m_Bundle, *m_Instance, m_URIDs, m_Parent, options);
        EXPECT_EQ(nullptr, ui.GetHandle());
        ASSERT_EQ(1u, ui.m_Messages.size());
        EXPECT_NE(std::string::npos, ui.m_Messages[0].find(missing == 0 ? "instance access" : "parent window"))
            << ui.m_Messages[0];
    }
}

TEST_F(LV2UIFixture, AParentWindowThatGoesAwayFirstStopsTheUIWithAMessage)
{
    Start("mono");
    Open();
    XDestroyWindow(m_Host->Get(), m_Parent);
    XSync(m_Host->Get(), False);
    EXPECT_NE(0, Idle());
    ASSERT_FALSE(m_UI->m_Messages.empty());
    EXPECT_NE(std::string::npos, m_UI->m_Messages.back().find("went away")) << m_UI->m_Messages.back();
    // Port events and closing still work.
    m_UI->PortEvent(m_Bundle->FindControl("1.2 kHz"), 3.f);
    m_UI->Close();
}

TEST_F(LV2UIFixture, AHostThatNeverCallsIdleOrRefusesTheSizeLosesNothing)
{
    Start("mono");
    CLV2TestUI::SOptions options;
    options.m_RefuseResize = true;
    m_UI.reset(new CLV2TestUI(*m_Bundle, *m_Instance, m_URIDs, m_Parent, options));
    ASSERT_NE(nullptr, m_UI->GetHandle());
    ASSERT_FALSE(m_UI->m_Messages.empty());
    EXPECT_NE(std::string::npos, m_UI->m_Messages.back().find("refused the editor's size")) << m_UI->m_Messages.back();
    // No idle at all: host values still reach the plug-in, and the UI closes cleanly.
    const int port = m_Bundle->FindControl("1.2 kHz");
    m_UI->PortEvent(port, 6.f);
    EXPECT_NEAR(6, GainAt1200Hz(), 1.5);
    m_UI->Close();
}

TEST_F(LV2UIFixture, OpensClosesAndOpensAgainWhileAudioRuns)
{
    Start("stereo");
    std::atomic<bool> running(true);
    std::thread audio([&] {
        for (uint64_t block = 0; running; ++block)
            m_Instance->Run(block * CLV2TestInstance::kBlock, [](uint64_t n) { return float((n % 100) / 100.0 - 0.5); });
    });
    for (int round = 0; round < 3; ++round)
    {
        Open();
        EXPECT_EQ(0, Idle());
        m_UI.reset();
    }
    running = false;
    audio.join();
}

TEST_F(LV2UIFixture, TwoInstancesSideBySideEachWithItsUI)
{
    Start("mono");
    CLV2TestInstance second(*m_Bundle, 96000, m_URIDs);
    ASSERT_NE(nullptr, second.GetHandle());
    const Window otherParent = m_Host->MakeParent(0, 600, 1000, 600);
    Open();
    CLV2TestUI other(*m_Bundle, second, m_URIDs, otherParent, CLV2TestUI::SOptions());
    ASSERT_NE(nullptr, other.GetHandle());
    other.Idle();
    DragKnobUp(40);
    other.Idle();
    EXPECT_FALSE(m_UI->m_Writes.empty());
    EXPECT_TRUE(other.m_Writes.empty());
    const int port = m_Bundle->FindControl("1.2 kHz");
    other.PortEvent(port, -10.f);
    other.Idle();
    Idle();
    EXPECT_NE(-10.f, m_Instance->Control(port));
    // The second UI goes first, then its plug-in right after it; the first pair the other way round.
    other.Close();
    second.Destroy();
    m_UI->Close();
    m_Instance->Destroy();
}

TEST_F(LV2UIFixture, OpeningAndClosingAgainAndAgainKeepsNothing)
{
    Start("mono");
    // Whatever an open leaves referenced shows as live heap that grows with the opens. AddressSanitizer counts the
    // bytes of live allocations exactly, so a few opens tell; the allocator's own count (other builds) includes the
    // chunks it caches for reuse, so those builds open more often and allow that cache. An open that kept a few
    // hundred bytes (a list of every load's links) grew the counted heap by 6 KiB over 12 opens, 62 KiB over 100.
#ifdef LV2UI_TEST_ASAN
    const int measured = 12;
    const long allowed = 2 * 1024;
#else
    const int measured = 36;
    const long allowed = 16 * 1024;
#endif
    const char* requested = std::getenv("ZOLVA_LV2UI_CYCLES");
    const int cycles = requested ? std::max(measured, std::atoi(requested)) : measured;
    const int warmUp = 4;
    size_t heap = 0;
    long resident = 0;
    for (int cycle = 0; cycle < warmUp + cycles; ++cycle)
    {
        if (cycle == warmUp)
        {
            heap = LiveHeapBytes();
            resident = ResidentKiB();
        }
        Open();
        m_UI.reset();
    }
    const long heapGrowth = long(LiveHeapBytes()) - long(heap);
    std::printf("%d opens and closes after %d: live heap %+ld bytes, resident %+ld KiB\n", cycles, warmUp, heapGrowth,
                ResidentKiB() - resident);
    EXPECT_LT(heapGrowth, allowed);
}

} // namespace
