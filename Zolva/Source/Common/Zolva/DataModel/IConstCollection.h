#pragma once

#include "Zolva/Core/Containers/IConstCount.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Events/TIArgEventProvider.h"

namespace Zolva {
namespace DataModel {

// A model object holding a variable number of items built from one template: its count, the events around a
// change of the count, and the step that prepares it before its first items are built. Disconnect detaches it
// from the objects it follows.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    // Listeners receive the new count before any item changes.
    virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() = 0;
    // Notified after the items have changed.
    virtual Core::IEventProvider& GetCountChangedEvent() = 0;
    // Prepares the collection once its model is complete; false when that failed.
    virtual bool PreCompile() = 0;
};

} // namespace DataModel
} // namespace Zolva
