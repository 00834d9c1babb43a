#pragma once

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Core/CEnable.h"
#include "Zolva/Core/Core/TCommand.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// MIDI learn for one setting: while enabled, every change of the watched message copies its controller number and
// then its channel into the setting (whose setters notify only what differs); type, MIDI flag, curve and range
// stay. Runs on the thread that notifies the message's change event. The message and the setting are not owned
// and must outlive the learner. The enabled flag and its event belong to the owner's thread (CEnable).
class CMIDILearner : public Core::CEnable
{
public:
    // Listens to the message's change event.
    CMIDILearner(IConstMIDICCMessage& source, IMIDICCSetting& target, bool enabled);
    // Stops listening.
    ~CMIDILearner() override;

    CMIDILearner(const CMIDILearner&) = delete;
    CMIDILearner& operator=(const CMIDILearner&) = delete;

    void OnCCMessageChanged();

private:
    IConstMIDICCMessage& m_Source;
    IMIDICCSetting& m_Target;
    Core::TCommand<CMIDILearner> m_Listener;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
