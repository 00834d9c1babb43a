#pragma once

#include <atomic>

namespace Zolva {
namespace Audio {
namespace MIDI {
class IConstMIDIEvent;
} // namespace MIDI
namespace Plugin {

// The MIDI program state of an instance: the bank the next program change uses, a bank select (controllers 0 and
// 32) waiting for that program change, and a program change waiting to be applied.
//
// Threads: the audio thread records messages (Record); the thread that applies a program change (the instance's
// program-change timer, or the host's processing-thread service) takes it (TakePendingProgram). The two pending
// flags are the hand-over: they are written only by atomic exchange and cleared only by compare-exchange (1 to 0),
// so each recorded program change is taken once, by whichever thread clears the flag first. Nothing here
// allocates or locks.
class CMIDIProgramState
{
public:
    // Bank 0, no bank select, no program change.
    CMIDIProgramState();

    CMIDIProgramState(const CMIDIProgramState&) = delete;
    CMIDIProgramState& operator=(const CMIDIProgramState&) = delete;

    // A message on the program-change channel. A program change records its program, and, when a bank select
    // waits, the bank (MSB x 128 + LSB, or the one of the two that came), then waits to be applied. Any controller
    // message cancels a program change that still waits; controller 0 records the bank-select MSB, controller 32
    // the LSB. Other messages change nothing.
    void Record(const MIDI::IConstMIDIEvent& event);
    // True, with the bank and the program, when a program change waited; from then on it no longer waits.
    bool TakePendingProgram(int& bank, int& program);
    // The bank the next program change without bank select uses.
    int GetBank() const { return m_Bank.load(); }
    // Selecting a preset moves to the bank that holds it.
    void SetBank(int bank) { m_Bank.store(bank); }

private:
    std::atomic<int> m_Bank;
    std::atomic<int> m_BankSelectMSB;
    std::atomic<int> m_BankSelectLSB;
    std::atomic<int> m_Program;
    std::atomic<int> m_ProgramPending;
    std::atomic<int> m_BankPending;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
