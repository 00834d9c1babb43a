/*
 * Holds an instance's input and output controller settings, its last controller message and its
 * change event, and hands out references to them. The const getters return the same collections
 * through the read-only interface, which is what the dispatch asks for by casting the controller
 * to const.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CMIDIController::CMIDIController(int inputCount, int outputCount)
    : m_InputSettings(inputCount), m_OutputSettings(outputCount)
{
}

CMIDIController::~CMIDIController() {}

Containers::IVector<IMIDICCSetting>& CMIDIController::GetInputCCSettings()
{
    return m_InputSettings;
}

const Containers::IConstVector<IMIDICCSetting>& CMIDIController::GetInputCCSettings() const
{
    return m_InputSettings;
}

Containers::IVector<IMIDICCSetting>& CMIDIController::GetOutputCCSettings()
{
    return m_OutputSettings;
}

const Containers::IConstVector<IMIDICCSetting>& CMIDIController::GetOutputCCSettings() const
{
    return m_OutputSettings;
}

IMIDICCMessage& CMIDIController::GetLastCCMessage()
{
    return m_LastMessage;
}

Core::IEventProvider& CMIDIController::GetChangeEvent()
{
    return m_ChangeEvent;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
