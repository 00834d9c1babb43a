#pragma once

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The writable face of a MIDI controller message. Each single setter stores its value, fires the change event when
// the value differs and then, in every case, the message event. Set stores the other message's value, channel and
// number and fires the change event once when force is true or any of them differs; then the message event once.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetValue(int value) = 0;
    virtual void Set(const IConstMIDICCMessage& message, bool force) = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
