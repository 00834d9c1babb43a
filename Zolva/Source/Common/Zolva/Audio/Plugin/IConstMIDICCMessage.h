#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The read-only face of a MIDI controller message: channel, controller number and value of the most recent
// control change, with an event fired when the message changed and one fired whenever a message was set.
class IConstMIDICCMessage
{
public:
    virtual int GetChannel() const = 0;
    virtual int GetNumber() const = 0;
    virtual int GetValue() const = 0;
    // Fired when channel, number or value changed, or on a forced Set.
    virtual Core::IEventProvider& GetChangeEvent() = 0;
    // Fired on every setter call and every Set.
    virtual Core::IEventProvider& GetMessageEvent() = 0;
    virtual ~IConstMIDICCMessage() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
