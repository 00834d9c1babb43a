#include "Zolva/Audio/Plugin/MIDIControl/CMIDIProgramState.h"

#include "Zolva/Audio/Plugin/MIDIControl/MIDITestEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

// The hand-over between the thread that records and the one that applies: a recorded program change is taken
// once, with the bank of the bank select before it; a controller message cancels one that still waits.
TEST(CMIDIProgramState, TakePendingProgram_HandsEachProgramChangeOverOnce)
{
    struct SCase
    {
        const char* name;
        std::vector<MIDI::CMIDIEvent> events;
        bool taken;
        int bank;
        int program;
    };
    const SCase cases[] = {
        {"nothing recorded", {}, false, 0, -1},
        {"program alone keeps bank 0", {ProgramChange(1, 5)}, true, 0, 5},
        {"MSB and LSB", {Controller(1, 0, 2), Controller(1, 32, 5), ProgramChange(1, 3)}, true, 261, 3},
        {"MSB alone", {Controller(1, 0, 1), ProgramChange(1, 0)}, true, 1, 0},
        {"LSB alone", {Controller(1, 32, 4), ProgramChange(1, 0)}, true, 4, 0},
        {"bank select alone waits", {Controller(1, 0, 3)}, false, 0, -1},
        {"controller cancels", {ProgramChange(1, 2), Controller(1, 7, 100)}, false, 0, 2},
        {"bank select after the program cancels it", {ProgramChange(1, 2), Controller(1, 0, 1)}, false, 0, 2},
        {"later program wins", {ProgramChange(1, 2), ProgramChange(1, 9)}, true, 0, 9},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMIDIProgramState state;
        for (const MIDI::CMIDIEvent& event : c.events)
            state.Record(event);
        int bank = -7;
        int program = -7;
        EXPECT_EQ(c.taken, state.TakePendingProgram(bank, program));
        if (c.taken)
        {
            EXPECT_EQ(c.bank, bank);
            EXPECT_EQ(c.program, program);
        }
        EXPECT_EQ(c.bank, state.GetBank());
        EXPECT_FALSE(state.TakePendingProgram(bank, program)) << "taken twice";
    }
}

TEST(CMIDIProgramState, ProgramWithoutBankSelect_StaysInTheBankOfTheLastSelection)
{
    CMIDIProgramState state;
    state.Record(Controller(1, 0, 2));
    state.Record(ProgramChange(1, 1));
    int bank = 0;
    int program = 0;
    ASSERT_TRUE(state.TakePendingProgram(bank, program));
    EXPECT_EQ(2, bank);
    state.SetBank(6); // a preset of bank 6 was selected since
    state.Record(ProgramChange(1, 4));
    ASSERT_TRUE(state.TakePendingProgram(bank, program));
    EXPECT_EQ(6, bank);
    EXPECT_EQ(4, program);
}

// Two threads race to apply each recorded program change: exactly one takes it.
TEST(CMIDIProgramState, TakePendingProgram_TwoAppliersNeverTakeOneChangeTwice)
{
    CMIDIProgramState state;
    std::atomic<int> taken(0);
    std::atomic<bool> stop(false);
    auto applier = [&] {
        int bank = 0;
        int program = 0;
        while (!stop.load())
            if (state.TakePendingProgram(bank, program))
                ++taken;
    };
    std::thread first(applier);
    std::thread second(applier);
    const int changes = 2000;
    int bank = 0;
    int program = 0;
    for (int i = 0; i < changes; ++i)
    {
        state.Record(ProgramChange(1, i % 128));
        // Wait until one of them took it, so that every change is seen once.
        while (!stop.load() && taken.load() < i + 1)
            std::this_thread::yield();
    }
    stop.store(true);
    first.join();
    second.join();
    EXPECT_EQ(changes, taken.load());
    EXPECT_FALSE(state.TakePendingProgram(bank, program));
}
