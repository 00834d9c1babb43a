// The MIDI dispatch of the instance internals: program change with bank select, mapped controllers, controller
// output of the output parameters.

#include "Zolva/Audio/Plugin/MIDIControl/CMIDIDispatch.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Audio/MIDI/MIDIMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Turns a controller value into a position from 0 to 1: 0 gives 0, 64 gives about 0.504 and 127
// gives 1.
const double kOneOver127 = 0.007874015748031496;
// The message type of a controller setting ("CC").
const int kControllerSettingType = 0;

} // namespace

CMIDIDispatch::CMIDIDispatch(CAudioPluginInternalsBase& owner)
    : m_Owner(owner), m_LastCCValuesSent(static_cast<std::size_t>(owner.GetOutputParamsInfo().GetCount())),
      m_BlockMessageTaken(false)
{
    // The vector got its size from the owner's output parameter count; this gives each entry its
    // defined "nothing sent" value before the first comparison in HandleOutput.
    ForgetLastCCValues();
}

bool CMIDIDispatch::HandleInputEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message)
{
    const int channel = MIDI::GetChannel(event);
    IStaticSettings* staticSettings = m_Owner.GetStaticSettings();
    const int programChannel = staticSettings ? staticSettings->GetDefaultSettings().GetProgramChangeChannel() : -1;
    // Program-change channel -1, also used when there are no static settings, turns recording off,
    // and 0 accepts messages on every channel. Recording comes before the early return below
    // because a program change is not a controller message, and it needs no host parameters.
    if (programChannel != -1 && (programChannel == 0 || programChannel == channel))
        m_ProgramState.Record(event);

    CAudioPluginInternalsBase::CaptureParams* hostParams = m_Owner.GetHostInputParams();
    if (!hostParams || MIDI::GetMessageType(event) != MIDI::kMIDIControlChange)
        return false;
    const int number = MIDI::GetControllerNumber(event);
    const int value = MIDI::GetControllerValue(event);
    message.SetChannel(channel);
    message.SetNumber(number);
    message.SetValue(value);
    const double position = value * kOneOver127;

    const Containers::IConstVector<IMIDICCSetting>& settings =
        static_cast<const IMIDIController&>(m_Owner.GetMIDIController()).GetInputCCSettings();
    // Settings and host parameters are paired by index, so the loop stops at the shorter of the
    // two lists.
    const int count = hostParams->GetCount() < settings.GetCount() ? hostParams->GetCount() : settings.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& setting = settings.GetItem(i);
        if (!setting.IsMIDIEnabled() || setting.GetType() != kControllerSettingType)
            continue;
        // A setting on channel 0 listens to all channels; another one must match the message's
        // channel exactly.
        if (setting.GetChannel() != 0 && setting.GetChannel() != channel)
            continue;
        if (setting.GetNumber() != number)
            continue;
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = hostParams->GetItem(i);
        // A setting's range comes from a state or the settings file: the value is held to the descriptor's.
        const DataModel::Objects::IConstParamInfo& info = m_Owner.GetInputParamsInfo().GetItem(i);
        const double mapped = NormalizedPositionToValue(info, setting, position);
        const double target = DataModel::Objects::HoldParamValue(mapped, info, param.GetValue());
        // Read before BeginCapture, which would hide the answer. A parameter that was already
        // captured, for instance while a user drags it, does not get its capture ended here;
        // otherwise the change is bracketed by its own begin and end.
        const bool captured = param.IsCaptured();
        param.BeginCapture();
        param.SetValue(target);
        if (!captured)
            param.EndCapture();
    }
    return true;
}

void CMIDIDispatch::ReceiveInputEvent(const MIDI::IConstMIDIEvent& event)
{
    // A later controller message in the same block overwrites the earlier one. The flag is only
    // ever raised here, so a following note or other message does not lose what was kept.
    if (HandleInputEvent(event, m_BlockMessage))
        m_BlockMessageTaken = true;
}

void CMIDIDispatch::PublishLastCCMessage()
{
    if (!m_BlockMessageTaken)
        return;
    // Cleared so that a later block without controller messages publishes nothing.
    m_BlockMessageTaken = false;
    m_Owner.GetMIDIController().GetLastCCMessage().Set(m_BlockMessage, true);
}

bool CMIDIDispatch::HandleOutput(int index, MIDI::CMIDIEvent& event)
{
    const Containers::IConstVector<IMIDICCSetting>& settings =
        static_cast<const IMIDIController&>(m_Owner.GetMIDIController()).GetOutputCCSettings();
    DSP::IFilter* filter = m_Owner.GetFilter();
    // The index must fit both the settings and the table of last sent values, as both are read
    // with it below.
    if (!filter || index < 0 || index >= settings.GetCount() || index >= static_cast<int>(m_LastCCValuesSent.size()))
        return false;
    const IMIDICCSetting& setting = settings.GetItem(index);
    if (!setting.IsMIDIEnabled())
        return false;
    const double value = filter->GetOutputParamsValues().GetValue(index);
    const double position = ValueToNormalizedPosition(m_Owner.GetOutputParamsInfo().GetItem(index), setting, value);
    // Rounds to the nearest step and caps at 127: position 0.5 gives 63.5 + 0.5 = 64, and position
    // 1 gives 127.
    const int cc = position * 127.0 >= 127.0 ? 127 : static_cast<int>(position * 127.0 + 0.5);
    std::atomic<int>& last = m_LastCCValuesSent[static_cast<std::size_t>(index)];
    // The comparison is made on the rounded value, so small moves send nothing: positions 0.5 and
    // 0.503 both give 64.
    if (cc == last.load(std::memory_order_relaxed))
        return false;
    // From here on the value counts as sent, so a caller that gets true has to deliver the event:
    // the same value is not offered again until it changes or ForgetLastCCValues runs.
    last.store(cc, std::memory_order_relaxed);
    MIDI::SetMessageType(event, MIDI::kMIDIControlChange);
    if (setting.GetChannel() > 0)
        MIDI::SetChannel(event, setting.GetChannel());
    MIDI::SetControllerNumber(event, setting.GetNumber());
    MIDI::SetControllerValue(event, cc);
    event.SetTime(0);
    return true;
}

void CMIDIDispatch::SendOutput(int index, MIDI::IMIDITarget& target)
{
    if (HandleOutput(index, m_OutputEvent) && m_OutputEvent.GetSize() >= 1)
        target.SendEvent(m_OutputEvent);
}

void CMIDIDispatch::ForgetLastCCValues()
{
    // -1 lies outside 0 to 127, so the next HandleOutput finds a difference whatever the
    // parameter's value is.
    for (std::atomic<int>& value : m_LastCCValuesSent)
        value.store(-1, std::memory_order_relaxed);
}

void CMIDIDispatch::ApplyPendingProgramChange()
{
    int bank = 0;
    int program = 0;
    // The pending flag is cleared before the preset is selected, so a program change recorded
    // during the selection stays pending for the next call.
    if (m_ProgramState.TakePendingProgram(bank, program))
        m_Owner.SelectPresetByBankAndProgram(bank, program);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
