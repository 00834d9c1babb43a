#pragma once

#include "Zolva/Audio/Plugin/IMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The MIDI side of one plug-in instance: the setting of every input parameter (element i belongs to input
// parameter i) and of every output parameter, and the last controller message received.
class IMIDIController
{
public:
    virtual Containers::IVector<IMIDICCSetting>& GetInputCCSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetInputCCSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetOutputCCSettings() const = 0;
    virtual IMIDICCMessage& GetLastCCMessage() = 0;
    virtual ~IMIDIController() {}
    // An event offered to users; the controller never notifies it itself. Not thread-safe.
    virtual Core::IEventProvider& GetChangeEvent() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
