#pragma once

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Events/TIArgEventProvider.h"
#include "Zolva/Core/Runtime/IDynamicObjectsDictionary.h"

namespace Zolva {
namespace AppEngine {

// The id-to-object dictionary of a skin model: a dynamic-objects dictionary that reports taken ids to a message
// log and tells its listeners about added and removed entries. Used on its model's thread; events run their
// listeners synchronously on the thread that changes the dictionary.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    // The argument of both events.
    struct Entry
    {
        // The id of the entry, valid during the notification only.
        const char* id;
        // The object of the entry, alive during the notification.
        Runtime::IDynamicObject* object;
    };

    // The log that receives the message about a taken id in Add (not owned, may be null); returns the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() = 0;
    // Notified after an entry was added.
    virtual Core::TIArgEventProvider<Entry&>& GetObjectAddedEvent() = 0;
    // Notified before an entry is removed (by Remove, Detach or Clear), while its object still answers.
    virtual Core::TIArgEventProvider<Entry&>& GetObjectRemovedEvent() = 0;
};

} // namespace AppEngine
} // namespace Zolva
