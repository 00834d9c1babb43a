#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CConnectCommand;

// The connections that one model load made ("Linking objects..."), kept for as long as the model that holds their
// targets: when an id leaves the dictionary the connections looked it up in (a collection item withdrawing its
// objects), every connection bound to that id is released first, while the object still lives, so that nothing
// keeps listening to an object that is about to go. A released connection is not made again when the id comes
// back.
//
// The model that holds the targets adopts it and keeps it among its connections: its DisconnectAll (which
// disconnects the targets as well) ends the watch, so clearing the model releases nothing; the dictionary must
// outlive the watch (it is the model's own or its target model's, and an item's model is disconnected before its
// parent). Owns the commands. Used on the thread that owns the model.
class CSkinModelBindings : public Core::IDestroy, public Core::IDisconnect
{
public:
    explicit CSkinModelBindings(ISkinDynamicObjectsDictionary& dictionary);
    CSkinModelBindings(const CSkinModelBindings&) = delete;
    CSkinModelBindings& operator=(const CSkinModelBindings&) = delete;
    // Disconnect, then deletes the commands without releasing them.
    ~CSkinModelBindings() override;

    // Stops watching the dictionary; nothing is released from then on.
    void Disconnect() override;

    // Takes the command over; what it bound is released when an id it bound (GetBoundIds) leaves the dictionary.
    void Add(CConnectCommand* command);
    int GetCount() const { return static_cast<int>(m_Commands.size()); }

    // The dictionary's removed event.
    void OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry);

private:
    // Null once disconnected.
    ISkinDynamicObjectsDictionary* m_pDictionary;
    std::vector<CConnectCommand*> m_Commands;
    std::unordered_multimap<std::string, CConnectCommand*> m_Bound;
    // Add's list of the ids a command bound, kept to be reused.
    std::vector<const char*> m_BoundIds;
    Core::TArgCommand<CSkinModelBindings, ISkinDynamicObjectsDictionary::Entry&> m_RemovedListener;
};

} // namespace AppEngine
} // namespace Zolva
