#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace DataModel {

// The read-only face of the descriptor that every named object of the data model carries: a name, a comment and
// a change event. Descriptors belong to the thread of their owner's model.
class IConstObjectInfo
{
public:
    // The name, zero-terminated; an implementation may return null.
    virtual const char* GetName() const = 0;
    // The comment, zero-terminated; an implementation may return null.
    virtual const char* GetComment() const = 0;
    // The change event, notified synchronously after every change of the descriptor. Reachable through a
    // read-only reference, so that viewers holding one can listen.
    virtual Core::IEventProvider& GetEventProvider() const = 0;
    virtual ~IConstObjectInfo() {}
};

} // namespace DataModel
} // namespace Zolva
