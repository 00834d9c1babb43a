#pragma once

#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CInputMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The instance's MIDI controller: input settings with host automation on, output settings with it off, the last
// controller message, and a plain change event for its users. Owns all of them. No lock: the audio thread reads
// the settings and sets the message while the editor changes settings (each setting's values are atomic and its
// change event thread-safe; the controller's own change event is not).
class CMIDIController : public virtual IMIDIController
{
public:
    typedef CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting> InputSettings;
    typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> OutputSettings;

    // One default setting per input parameter and per output parameter.
    CMIDIController(int inputCount, int outputCount);
    ~CMIDIController() override;

    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;

    Containers::IVector<IMIDICCSetting>& GetInputCCSettings() override;
    const Containers::IConstVector<IMIDICCSetting>& GetInputCCSettings() const override;
    Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() override;
    const Containers::IConstVector<IMIDICCSetting>& GetOutputCCSettings() const override;
    IMIDICCMessage& GetLastCCMessage() override;
    Core::IEventProvider& GetChangeEvent() override;

private:
    InputSettings m_InputSettings;
    OutputSettings m_OutputSettings;
    CMIDICCMessage m_LastMessage;
    Core::CEventProvider m_ChangeEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
