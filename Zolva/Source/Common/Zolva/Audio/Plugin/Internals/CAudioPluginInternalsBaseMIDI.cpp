// The MIDI dispatch of the instance internals: program change with bank select, mapped controllers, controller
// output of the output parameters.

#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/MIDI/MIDIMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"
#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const double kOneOver127 = 0.007874015748031496;
// The message type of a controller setting ("CC").
const int kControllerSettingType = 0;

} // namespace

// Handles two independent matters: it records program and bank selections for
// ApplyPendingProgramChange, then applies a controller to the parameters mapped to it. The return
// value concerns the second alone: true for a control change when host parameters exist, even if
// no setting matched, with the message filled in. A program change returns false although it was
// recorded.
bool CAudioPluginInternalsBase::HandleMIDIInputEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message)
{
    const int channel = MIDI::GetChannel(event);
    const MIDI::EMIDIMessageType type = MIDI::GetMessageType(event);
    const int programChannel =
        m_pStaticSettings ? m_pStaticSettings->GetDefaultSettings().GetProgramChangeChannel() : -1;
    // -1 turns program changes off, 0 accepts them on any channel, and another number accepts just
    // that channel.
    if (programChannel != -1 && (programChannel == 0 || programChannel == channel))
    {
        if (type == MIDI::kMIDIProgramChange)
        {
            m_MIDIProgram.store(MIDI::GetProgramNumber(event));
            int expected = 1;
            // The bank is recomputed only if a bank select arrived since the last program change;
            // otherwise the earlier bank stays in force. With both halves, 1 and 2 give 1 * 128 +
            // 2 = 130. With a single half, that half is the bank number itself, so a lone 3 gives
            // bank 3.
            if (m_BankPending.compare_exchange_strong(expected, 0))
            {
                const int msb = m_BankSelectMSB.load();
                const int lsb = m_BankSelectLSB.load();
                if (msb == -1)
                    m_MIDIBank.store(lsb);
                else if (lsb == -1)
                    m_MIDIBank.store(msb);
                else
                    m_MIDIBank.store(msb * 128 + lsb);
                // Both halves return to -1, so a half from this selection cannot combine with one
                // sent for a later program change.
                m_BankSelectMSB.store(-1);
                m_BankSelectLSB.store(-1);
            }
            // The request is raised after program and bank are stored, so whoever takes it reads
            // the values that belong to it.
            m_ProgramPending.exchange(1);
        }
        else if (type == MIDI::kMIDIControlChange)
        {
            m_ProgramPending.exchange(0);
            const int controller = MIDI::GetControllerNumber(event);
            if (controller == 0)
            {
                m_BankSelectMSB.store(MIDI::GetControllerValue(event));
                m_BankPending.exchange(1);
            }
            else if (controller == 32)
            {
                m_BankSelectLSB.store(MIDI::GetControllerValue(event));
                m_BankPending.exchange(1);
            }
        }
    }

    if (!m_pHostInputParams || type != MIDI::kMIDIControlChange)
        return false;
    const int number = MIDI::GetControllerNumber(event);
    const int value = MIDI::GetControllerValue(event);
    message.SetChannel(channel);
    message.SetNumber(number);
    message.SetValue(value);
    const double position = value * kOneOver127;

    const Containers::IConstVector<IMIDICCSetting>& settings =
        static_cast<const IMIDIController&>(m_MIDIController).GetInputCCSettings();
    // Settings and host parameters are paired by the same index, without the offset used for
    // filter parameters, so the shorter list sets the limit.
    const int count = m_pHostInputParams->GetCount() < settings.GetCount() ? m_pHostInputParams->GetCount()
                                                                            : settings.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& setting = settings.GetItem(i);
        if (!setting.IsMIDIEnabled() || setting.GetType() != kControllerSettingType)
            continue;
        // A setting with channel 0 listens on all channels. One controller may drive several
        // parameters, as the loop goes on after a match.
        if (setting.GetChannel() != 0 && setting.GetChannel() != channel)
            continue;
        if (setting.GetNumber() != number)
            continue;
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param =
            m_pHostInputParams->GetItem(i);
        const double target = NormalizedPositionToValue(m_InputParamsList.GetItem(i), setting, position);
        // The capture is ended only if none was active before, so a gesture already in progress on
        // the parameter is not cut short by the message.
        const bool captured = param.IsCaptured();
        param.BeginCapture();
        param.SetValue(target);
        if (!captured)
            param.EndCapture();
    }
    return true;
}

// Fills the event with a controller message for one output parameter, or returns false, leaving
// the event untouched, when there is nothing to send. The last value sent is remembered per
// output, so small movements that round to the same controller value produce no traffic.
bool CAudioPluginInternalsBase::HandleMIDIOutput(int index, MIDI::CMIDIEvent& event)
{
    const Containers::IConstVector<IMIDICCSetting>& settings =
        static_cast<const IMIDIController&>(m_MIDIController).GetOutputCCSettings();
    if (!m_pFilter || index < 0 || index >= settings.GetCount() ||
        index >= static_cast<int>(m_LastCCValuesSent.size()))
        return false;
    const IMIDICCSetting& setting = settings.GetItem(index);
    if (!setting.IsMIDIEnabled())
        return false;
    const double value = m_pFilter->GetOutputParamsValues().GetValue(index);
    const double position = ValueToNormalizedPosition(m_pOutputParamsList->GetItem(index), setting, value);
    // Rounds to the nearest step and caps at 127: position 0.5 gives 63.5 + 0.5 = 64, and 1.0
    // gives 127.
    const int cc = position * 127.0 >= 127.0 ? 127 : static_cast<int>(position * 127.0 + 0.5);
    if (cc == m_LastCCValuesSent[index])
        return false;
    m_LastCCValuesSent[index] = cc;
    MIDI::SetMessageType(event, MIDI::kMIDIControlChange);
    // With channel 0 the event keeps the channel it came with.
    if (setting.GetChannel() > 0)
        MIDI::SetChannel(event, setting.GetChannel());
    MIDI::SetControllerNumber(event, setting.GetNumber());
    MIDI::SetControllerValue(event, cc);
    event.SetTime(0);
    return true;
}

// -1 lies outside the controller range, so the next HandleMIDIOutput for each enabled output sees
// a difference and sends its value again.
void CAudioPluginInternalsBase::ForgetLastCCValues()
{
    for (int& value : m_LastCCValuesSent)
        value = -1;
}

void CAudioPluginInternalsBase::OnProgramChangeTimer()
{
    // The request is left pending here, not dropped, and waits for a direct call of
    // ApplyPendingProgramChange.
    if (m_Settings.hostDrivenProgramChanges)
        return;
    ApplyPendingProgramChange();
}

void CAudioPluginInternalsBase::ApplyPendingProgramChange()
{
    int expected = 1;
    // The exchange lets a single caller take the request, so concurrent calls do not load the same
    // preset twice.
    if (m_ProgramPending.compare_exchange_strong(expected, 0))
        SelectPresetByBankAndProgram(m_MIDIBank.load(), m_MIDIProgram.load());
}

void CAudioPluginInternalsBase::SelectPresetByBankAndProgram(int bank, int program)
{
    if (bank < 0 || program < 0)
        return;
    // The preset is found under the state lock, keeping what the load needs; it is loaded outside the lock, so
    // that a state read which hops to other threads never waits while this thread holds the state lock.
    IPreset* factoryPreset = nullptr;
    Core::CCharString path;
    {
        Core::CAutoLock lock(m_StateLock);
        int start = 0;
        int end = 0;
        const int factoryCount = GetFactoryPresetsCount();
        if (bank == 0)
            end = factoryCount;
        else
        {
            // Bank starts are refreshed before use, as banks above 0 come from the preset files.
            // Bank 0 holds the factory presets and needs no scan.
            RescanPresets();
            const int banks = static_cast<int>(m_BankStarts.size());
            if (banks < bank)
                return;
            // Starts count from the first factory preset. With 10 factory presets, 9 files and
            // starts 10 and 14, bank 1 covers 10 to 13 and bank 2 covers 14 to 18. Bank 1, program
            // 3 gives index 13, which is file 3.
            start = m_BankStarts[bank - 1];
            end = bank < banks ? m_BankStarts[bank] : factoryCount + m_PresetFiles.GetCount();
        }
        // A program past the end of its bank selects nothing (a huge one too: no overflow).
        if (program >= end - start)
            return;
        const int index = start + program;
        SetCurrentPresetIndex(index);
        if (index < factoryCount)
            factoryPreset = &m_pFactoryPresets->GetItem(index);
        else
            path.Assign(m_PresetFiles.GetVector()[index - factoryCount].GetPath());
    }
    // The factory list never changes after construction.
    if (factoryPreset)
        factoryPreset->Apply();
    else
        LoadPresetFile(path.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
