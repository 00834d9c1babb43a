/*
 * Gathers bank-select halves and program changes into one bank and program pair that another
 * thread can take once. A value of -1 marks a bank-select half that has not arrived.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIProgramState.h"

#include "Zolva/Audio/MIDI/MIDIMessage.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const int kBankSelectMSBController = 0;
const int kBankSelectLSBController = 32;

} // namespace

CMIDIProgramState::CMIDIProgramState()
    : m_Bank(0), m_BankSelectMSB(-1), m_BankSelectLSB(-1), m_Program(-1), m_ProgramPending(0), m_BankPending(0)
{
}

void CMIDIProgramState::Record(const MIDI::IConstMIDIEvent& event)
{
    const MIDI::EMIDIMessageType type = MIDI::GetMessageType(event);
    if (type == MIDI::kMIDIProgramChange)
    {
        m_Program.store(MIDI::GetProgramNumber(event));
        int expected = 1;
        // Without a waiting bank select the bank stays as it was. MSB 1 and LSB 2 give 1 * 128 + 2
        // = 130; a half that came alone is used unscaled, so MSB 1 alone gives bank 1.
        if (m_BankPending.compare_exchange_strong(expected, 0))
        {
            const int msb = m_BankSelectMSB.load();
            const int lsb = m_BankSelectLSB.load();
            if (msb == -1)
                m_Bank.store(lsb);
            else if (lsb == -1)
                m_Bank.store(msb);
            else
                m_Bank.store(msb * 128 + lsb);
            // Both halves are forgotten, so a later bank select with only one of them is not
            // combined with an old other half.
            m_BankSelectMSB.store(-1);
            m_BankSelectLSB.store(-1);
        }
        // Raised last, so a thread that sees the flag finds the program and bank already stored.
        m_ProgramPending.exchange(1);
    }
    else if (type == MIDI::kMIDIControlChange)
    {
        m_ProgramPending.exchange(0);
        const int controller = MIDI::GetControllerNumber(event);
        if (controller == kBankSelectMSBController)
        {
            m_BankSelectMSB.store(MIDI::GetControllerValue(event));
            m_BankPending.exchange(1);
        }
        else if (controller == kBankSelectLSBController)
        {
            m_BankSelectLSB.store(MIDI::GetControllerValue(event));
            m_BankPending.exchange(1);
        }
    }
}

bool CMIDIProgramState::TakePendingProgram(int& bank, int& program)
{
    int expected = 1;
    if (!m_ProgramPending.compare_exchange_strong(expected, 0))
        return false;
    bank = m_Bank.load();
    program = m_Program.load();
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
