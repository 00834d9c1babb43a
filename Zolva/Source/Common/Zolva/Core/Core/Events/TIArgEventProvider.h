#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"

namespace Zolva {
namespace Core {

// The listener side of an event whose listeners receive an argument of type A. The provider never owns its
// listeners; it deletes one only when asked on removal.
template <class A>
class TIArgEventProvider
{
public:
    virtual void AddListener(TIArgCommand<A>* listener) = 0;
    virtual void AddListener(TIArgCommand<A>& listener) = 0;
    // Removes the listener's registrations (nothing when the pointer is null); with destroy, then deletes the
    // listener and nulls the caller's pointer, also when it was not registered.
    virtual void RemoveListener(TIArgCommand<A>*& listener, bool destroy) = 0;
    // Removes the listener's registrations without deleting it.
    virtual void RemoveListener(TIArgCommand<A>* listener) = 0;
    virtual ~TIArgEventProvider() {}
};

} // namespace Core
} // namespace Zolva
