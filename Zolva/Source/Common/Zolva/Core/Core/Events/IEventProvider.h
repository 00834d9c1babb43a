#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace Core {

// The listener side of an event: an ordered list of listener commands that the event runs, one after the other,
// on the notifying thread. The provider never owns its listeners; it deletes one only when asked on removal.
class IEventProvider
{
public:
    // Appends the listener; the same listener may be registered several times, each registration on its own.
    virtual void AddListener(ICommand* listener) = 0;
    virtual void AddListener(ICommand& listener) = 0;
    // Removes one registration of the listener (nothing when the pointer is null); with destroy, then deletes
    // the listener and nulls the caller's pointer, also when it was not registered.
    virtual void RemoveListener(ICommand*& listener, bool destroy) = 0;
    // Removes the listener's registrations without deleting it.
    virtual void RemoveListener(ICommand* listener) = 0;
    virtual ~IEventProvider() {}
};

} // namespace Core
} // namespace Zolva
