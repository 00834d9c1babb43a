/*
 * Checks the function through which a plug-in calls its host, from the fixed answers given with no
 * adapter attached to parameter reports made by the audio thread. The callback finds the adapter
 * through the effect's resvd1 field, so a null or zeroed effect gets defaults and a loaded one
 * gets the processor's values. The last two tests use a second thread that holds an event's lock:
 * a report that cannot get the lock is left pending and made later, by a following block or by
 * RetryPendingNotifications.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"
#include "VST2/HostOpcodes.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTEventCounter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"

using namespace Zolva::Audio::VSTHost;
using ZolvaTest::CVSTEventCounter;
using ZolvaTest::VSTLoadedPluginFixture;

namespace {

// Calls the host as a plug-in would; what a request does not use stays 0 or null.
VstIntPtr AskVSTHost(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr)
{
    return HostCallback(effect, opcode, index, value, ptr, 0.0f);
}

// A gate a listener waits at on another thread, holding its event's lock meanwhile.
struct SVSTListenerGate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // Sets entered under the mutex before waiting, and the wait releases the mutex so that Open
    // can take it. As open is a lasting flag, an Open that comes first is not missed, and a gate
    // once opened lets later callers straight through.
    void WaitHere()
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    // Returns when the listener is inside its notification, and so when the event's lock is known
    // to be held.
    void WaitUntilEntered()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

} // namespace

// Before an adapter is attached (no instance, or while the plug-in is being opened) every request gets its default.
TEST(VSTHostCallback, AnswersWithDefaultsWhileNoAdapterIsAttached)
{
    struct SCase
    {
        VstInt32 opcode;
        VstIntPtr answer;
    };
    // The last two entries are opcodes without a handler, one above and one below the valid range;
    // they get 0 as well.
    const SCase cases[] = {
        {audioMasterAutomate, 0},        {audioMasterVersion, 2400},      {audioMasterCurrentId, 0},
        {audioMasterIdle, 0},            {audioMasterGetTime, 0},         {audioMasterProcessEvents, 0},
        {audioMasterIOChanged, 0},       {audioMasterSizeWindow, 1},      {audioMasterGetSampleRate, 44100},
        {audioMasterGetBlockSize, 512},  {audioMasterGetCurrentProcessLevel, 0},
        {audioMasterGetAutomationState, 0}, {audioMasterGetVendorVersion, 1000}, {audioMasterCanDo, 0},
        {audioMasterGetLanguage, 1},     {audioMasterGetDirectory, 0},    {audioMasterUpdateDisplay, 0},
        {audioMasterBeginEdit, 0},       {audioMasterEndEdit, 0},         {99, 0},
        {-1, 0},
    };
    // Zeroed, so resvd1 holds no adapter pointer, as while a plug-in is still being opened.
    AEffect detached;
    std::memset(&detached, 0, sizeof(detached));
    // The cast gives both elements the type AEffect*, without which the list's type could not be
    // deduced.
    for (AEffect* effect : {static_cast<AEffect*>(nullptr), &detached})
        for (const SCase& test : cases)
            EXPECT_EQ(test.answer, AskVSTHost(effect, test.opcode)) << "opcode " << test.opcode;
}

TEST(VSTHostCallback, VendorAndProductFillExactlySixtyFourBytes)
{
    struct SCase
    {
        VstInt32 opcode;
        const char* text;
    };
    for (const SCase& test : {SCase{audioMasterGetVendorString, "Vantrel Audio"},
                              SCase{audioMasterGetProductString, "Vantrel's VST Host"}})
    {
        // Longer than the 64 bytes the host fills and preset to 0x7F, so both a short and an
        // overlong write show. For a text of 13 characters, bytes 13 to 63 must be 0 and bytes 64
        // to 79 still 0x7F.
        char buffer[80];
        std::memset(buffer, 0x7F, sizeof(buffer));
        EXPECT_EQ(0, AskVSTHost(nullptr, test.opcode, 0, 0, buffer));
        EXPECT_STREQ(test.text, buffer);
        for (size_t k = std::strlen(test.text); k < 64; ++k)
            ASSERT_EQ(0, buffer[k]) << k;
        for (size_t k = 64; k < sizeof(buffer); ++k)
            ASSERT_EQ(0x7F, buffer[k]) << k;
        // A null buffer is accepted and gets the same answer.
        EXPECT_EQ(0, AskVSTHost(nullptr, test.opcode, 0, 0, nullptr));
    }
}

TEST(VSTHostCallback, CanDoAnswersTheHostsCapabilitiesOnly)
{
    struct SCase
    {
        const char* capability;
        VstIntPtr answer;
    };
    // The text must match exactly: a trailing space or a capital letter turns a known capability
    // into an unknown one.
    const SCase cases[] = {
        {"sizeWindow", 1},       {"sendVstEvents", 1},   {"sendVstMidiEvent", 1}, {"receiveVstMidiEvent", 1},
        {"receiveVstEvents", 1}, {"shellCategory", 1},   {"sendVstTimeInfo", 1},  {"sizeWindow ", 0},
        {"SizeWindow", 0},       {"openFileSelector", 0}, {"", 0},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(test.answer, AskVSTHost(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>(test.capability)))
            << test.capability;
    EXPECT_EQ(0, AskVSTHost(nullptr, audioMasterCanDo, 0, 0, nullptr));
}

TEST_F(VSTLoadedPluginFixture, ThePluginReadsDefaultsWhileOpenedAndTheProcessorsValuesAfterwards)
{
    Load();
    // Read by the plug-in while it was being opened, when the adapter was not yet attached; hence
    // a block size of 512, where the attached processor says 1024 before its first Init.
    EXPECT_EQ(44100, m_pSetup->sampleRateAtOpen);
    EXPECT_EQ(512, m_pSetup->blockSizeAtOpen);
    AEffect* effect = m_pAdapter->GetEffect();
    // This is the link the callback follows from the effect to its adapter.
    EXPECT_EQ(reinterpret_cast<VstIntPtr>(m_pAdapter), effect->resvd1);
    EXPECT_EQ(0, effect->resvd2);
    EXPECT_EQ(1024, AskVSTHost(effect, audioMasterGetBlockSize));
    struct SCase
    {
        double sampleRate;
        int maxBlockSize;
        VstIntPtr rate;
        VstIntPtr block;
    };
    // The rate is cut to a whole number, 44100.5 to 44100. A block size of 0 gives the default of
    // 1024, not the 256 left from the case before.
    for (const SCase& test : {SCase{96000.0, 256, 96000, 256}, SCase{44100.5, 0, 44100, 1024},
                              SCase{22050.0, 4096, 22050, 4096}})
    {
        Zolva::Audio::DSP::CFilterInitParams params;
        params.maxBlockSize = test.maxBlockSize;
        m_pAdapter->GetAudioProcessor().Init(test.sampleRate, params);
        EXPECT_EQ(test.rate, AskVSTHost(effect, audioMasterGetSampleRate)) << test.sampleRate;
        EXPECT_EQ(test.block, AskVSTHost(effect, audioMasterGetBlockSize)) << test.maxBlockSize;
    }
    EXPECT_FALSE(m_pAdapter->GetVSTProcessor().IsTimeInfoWanted());
    // Asking for the time is what makes the processor regard time information as wanted. The
    // pointer stays the same from one request to the next.
    const VstIntPtr time = AskVSTHost(effect, audioMasterGetTime);
    EXPECT_NE(0, time);
    EXPECT_EQ(time, AskVSTHost(effect, audioMasterGetTime));
    EXPECT_TRUE(m_pAdapter->GetVSTProcessor().IsTimeInfoWanted());
    EXPECT_EQ(0, AskVSTHost(effect, audioMasterProcessEvents, 0, 0, nullptr));
}

TEST_F(VSTLoadedPluginFixture, ParameterReportsOutsideTheParametersDoNothing)
{
    m_pSetup->numParams = 2;
    Load();
    CVSTHostParamsAdapter& params = m_pAdapter->GetVSTProcessor().GetParamsAdapter();
    std::vector<std::unique_ptr<CVSTEventCounter>> counters;
    for (int i = 0; i < 2; ++i)
    {
        // Three counters per parameter in the order value, begin, end. Parameter 1 therefore has
        // counters[3], counters[4] and counters[5].
        counters.emplace_back(new CVSTEventCounter(params.GetAdapter(i).GetValueChangedEvent()));
        counters.emplace_back(new CVSTEventCounter(params.GetAdapter(i).GetBeginCaptureEvent()));
        counters.emplace_back(new CVSTEventCounter(params.GetAdapter(i).GetEndCaptureEvent()));
    }
    AEffect* effect = m_pAdapter->GetEffect();
    // With two parameters the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (VstInt32 opcode : {audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit})
        for (VstInt32 index : {-1, 2, 1000})
            EXPECT_EQ(0, AskVSTHost(effect, opcode, index)) << opcode << " " << index;
    for (const auto& counter : counters)
        EXPECT_EQ(0, counter->m_Count);
    EXPECT_FALSE(params.GetAdapter(0).IsCaptured());
    EXPECT_FALSE(params.GetAdapter(1).IsCaptured());

    // A valid index: each report once, on the caller's thread.
    EXPECT_EQ(0, AskVSTHost(effect, audioMasterBeginEdit, 1));
    // The parameter counts as captured from the begin report to the end report.
    EXPECT_TRUE(params.GetAdapter(1).IsCaptured());
    EXPECT_EQ(0, AskVSTHost(effect, audioMasterAutomate, 1));
    EXPECT_EQ(0, AskVSTHost(effect, audioMasterEndEdit, 1));
    EXPECT_FALSE(params.GetAdapter(1).IsCaptured());
    EXPECT_EQ(1, counters[3]->m_Count);
    EXPECT_EQ(1, counters[4]->m_Count);
    EXPECT_EQ(1, counters[5]->m_Count);
    EXPECT_EQ(0, counters[0]->m_Count);
}

// A plug-in reporting a parameter change from inside processReplacing while another thread holds the event's lock:
// the block neither waits nor allocates, and the report is made at the end of a later block.
TEST_F(VSTLoadedPluginFixture, AReportFromInsideABlockNeverWaitsForTheEventsLock)
{
    Load();
    Zolva::Audio::DSP::CFilterInitParams params;
    params.maxBlockSize = 64;
    m_pAdapter->GetAudioProcessor().Init(48000.0, params);
    m_pAdapter->GetAudioProcessor().Start();
    CVSTHostParamAdapter& parameter = m_pAdapter->GetVSTProcessor().GetParamsAdapter().GetAdapter(0);

    SVSTListenerGate gate;
    std::atomic<int> heard(0);
    // The exchange lets the first notification alone stop at the gate; later ones pass, or the
    // test would block itself.
    std::atomic<bool> holdNext(true);
    ZolvaTest::CFunctionCommand listener([&] {
        ++heard;
        if (holdNext.exchange(false))
            gate.WaitHere();
    });
    parameter.GetValueChangedEvent().AddListener(listener);

    // The user-interface thread is in the middle of a notification of the same parameter.
    std::thread holder([&] { parameter.NotifyValueChanged(); });
    // Without this wait the block might run before the other thread has taken the lock, and
    // nothing would be tested.
    gate.WaitUntilEntered();

    m_pSetup->automateInProcess = true;
    m_pSetup->hostIndex = 0;
    m_pSetup->hostValue = 0.5f;
    ZolvaTest::CVSTTestBlock block(2, 2, 64);
    // A start value no count can have, so a block that never finished is not taken for one without
    // allocations.
    int allocations = -1;
    // Run on a thread of its own with a time limit, so that a block waiting for the lock shows up
    // as a failure and not as a test that hangs.
    std::future<void> audio = std::async(std::launch::async, [&] {
        ZolvaTest::CAllocationCounter counter;
        m_pAdapter->GetAudioProcessor().Process(block.Block());
        allocations = counter.GetCount();
    });
    const bool returned = audio.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The gate is opened and the thread joined before anything is asserted: leaving the test early
    // with a joinable std::thread would end the whole program.
    gate.Open();
    holder.join();
    audio.wait();
    ASSERT_TRUE(returned) << "the audio thread waited for the event's lock";
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0, m_pSetup->hostResult);
    EXPECT_EQ(1, heard.load()); // the holder's notification only
    // The report was not dropped; the parameter remembers it until the lock can be had.
    EXPECT_TRUE(parameter.HasPendingNotifications());

    // The next block, with the lock free, makes the report left pending.
    m_pSetup->automateInProcess = false;
    {
        // The plug-in reports nothing in this block, so the second notification heard is the one
        // left pending. Making it must not allocate either.
        ZolvaTest::CAllocationCounter counter;
        m_pAdapter->GetAudioProcessor().Process(block.Block());
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_EQ(2, heard.load());
    EXPECT_FALSE(parameter.HasPendingNotifications());

    // With the lock free the report is made inside the block.
    m_pSetup->automateInProcess = true;
    m_pAdapter->GetAudioProcessor().Process(block.Block());
    EXPECT_EQ(3, heard.load());
    // The listener is a local object while the parameter lives on until the fixture is torn down,
    // so it has to be removed before it goes out of scope.
    parameter.GetValueChangedEvent().RemoveListener(&listener);
    m_pAdapter->GetAudioProcessor().Stop();
}

// Reports the audio thread could not make are made later in the order begin, value, end.
TEST_F(VSTLoadedPluginFixture, PendingReportsAreMadeInTheirOrder)
{
    Load();
    CVSTHostParamsAdapter& params = m_pAdapter->GetVSTProcessor().GetParamsAdapter();
    CVSTHostParamAdapter& parameter = params.GetAdapter(1);
    std::vector<std::string> heard;
    std::mutex heardLock;
    SVSTListenerGate gate;
    // A plain bool is enough: the holder thread clears it before it enters the gate, and the test
    // thread runs this listener only after joining that thread.
    bool hold = true;
    const auto note = [&](const char* what) {
        std::lock_guard<std::mutex> lock(heardLock);
        heard.push_back(what);
    };
    ZolvaTest::CFunctionCommand begun([&] {
        note("begin");
        if (hold)
        {
            hold = false;
            gate.WaitHere();
        }
    });
    ZolvaTest::CFunctionCommand changed([&] { note("value"); });
    ZolvaTest::CFunctionCommand ended([&] { note("end"); });
    parameter.GetBeginCaptureEvent().AddListener(begun);
    parameter.GetValueChangedEvent().AddListener(changed);
    parameter.GetEndCaptureEvent().AddListener(ended);

    std::thread holder([&] { parameter.NotifyEditBegun(); });
    gate.WaitUntilEntered();
    // Only the begin event is locked, yet the value and end reports wait too. Made at once, they
    // would be heard ahead of the begin they belong to.
    params.TryNotifyEditBegun(1);
    params.TryNotifyValueChanged(1);
    params.TryNotifyEditEnded(1);
    // The captured state follows the calls immediately, even though the listeners have not heard
    // of the edit yet.
    EXPECT_FALSE(parameter.IsCaptured());
    EXPECT_TRUE(parameter.HasPendingNotifications());
    gate.Open();
    holder.join();
    // The reports are made on the calling thread now that the lock is free.
    params.RetryPendingNotifications();
    EXPECT_FALSE(parameter.HasPendingNotifications());
    // The first "begin" comes from the holder thread, the other three from the retry.
    const std::vector<std::string> expected = {"begin", "begin", "value", "end"};
    EXPECT_EQ(expected, heard);

    // An edit begun while the end of the last one is pending continues that edit for the listeners: neither the
    // end nor the begin is heard.
    heard.clear();
    SVSTListenerGate endGate;
    bool holdEnd = true;
    ZolvaTest::CFunctionCommand endHolder([&] {
        if (holdEnd)
        {
            holdEnd = false;
            endGate.WaitHere();
        }
    });
    // Added after ended, so "end" is noted before this listener blocks; the order expected below
    // rests on that.
    parameter.GetEndCaptureEvent().AddListener(endHolder);
    std::thread second([&] { parameter.NotifyEditEnded(); });
    endGate.WaitUntilEntered();
    // Here the end event is locked and the begin event is free. The first begin is heard at once,
    // the end is left pending, and the second begin cancels that pending end, which leaves the
    // parameter captured.
    params.TryNotifyEditBegun(1);
    params.TryNotifyEditEnded(1);
    params.TryNotifyEditBegun(1);
    EXPECT_TRUE(parameter.IsCaptured());
    endGate.Open();
    second.join();
    // Finds nothing left to report, since the end and the second begin cancelled each other.
    params.RetryPendingNotifications();
    EXPECT_EQ((std::vector<std::string>{"end", "begin"}), heard); // the holder's end, then the first begin
    EXPECT_FALSE(parameter.HasPendingNotifications());
    parameter.GetEndCaptureEvent().RemoveListener(&endHolder);

    // These listeners are local too and must not stay registered with a parameter that outlives
    // them.
    parameter.GetBeginCaptureEvent().RemoveListener(&begun);
    parameter.GetValueChangedEvent().RemoveListener(&changed);
    parameter.GetEndCaptureEvent().RemoveListener(&ended);
}
