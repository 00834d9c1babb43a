#pragma once

#include "Zolva/Core/Core/Commands/TIReturnCommand.h"

#include <functional>
#include <vector>

namespace Zolva {
namespace AppEngine {

class ISkinDynamicObjectsDictionary;

// A deferred connection between two model objects: a model element names another object by id, and the
// connection is made once every object of the model exists. Execute looks the id up in the model's dictionary
// (reporting an unknown id or a wrong kind to the dictionary's log) and, when found, hands the object to a member of
// the target; it answers whether the object was found. This base keeps what every connection has: the dictionary
// (not owned), its own copy of the id (null when none was given; a null id is looked up like an unknown one) and of
// an optional alias (the name handed to the target in place of the id, null when none). After Execute the command
// still knows its target and the id it bound, so that whoever tears objects down can release those ends first:
// Release gives the bound end back (a link end becomes none, a formula name returns to its placeholder, a group
// drops the member), by the release set with SetRelease or else by the template's own (ReleaseConnection).
// Made, run and deleted on the thread that loads the model; released on the thread that owns the model.
class CConnectCommand : public Core::TIReturnCommand<bool>
{
public:
    CConnectCommand(const CConnectCommand&) = delete;
    CConnectCommand& operator=(const CConnectCommand&) = delete;
    // Frees the id and the alias; never deletes the target or the object found.
    ~CConnectCommand() override;

    const char* GetId() const { return m_pId; }
    const char* GetAlias() const { return m_pAlias; }
    // The alias when there is one, otherwise the id.
    const char* GetName() const { return m_pAlias ? m_pAlias : m_pId; }
    // True once Execute found the object and handed it to the target.
    bool IsConnected() const { return m_Connected; }
    // The target as an untyped address, to match a command with the object it connected.
    virtual const void* GetTargetAddress() const = 0;
    // When connected: marks the command unconnected, then runs the release (SetRelease's, else
    // ReleaseConnection). Nothing otherwise, so a second call does nothing.
    void Release();
    // The ids whose leaving the dictionary releases the connection: here its id, once connected. A command that
    // bound several objects (a registered action) lists each of them.
    virtual void GetBoundIds(std::vector<const char*>& ids) const;
    // The id left the dictionary: releases what was bound to it (here the whole connection, with Release).
    virtual void ReleaseId(const char* id);
    // Replaces the template's own release (an empty function restores it). Runs on the target, which must still
    // be alive when the release runs.
    void SetRelease(std::function<void()> release) { m_Release = std::move(release); }

protected:
    CConnectCommand(ISkinDynamicObjectsDictionary& dictionary, const char* id, const char* alias);

    ISkinDynamicObjectsDictionary& GetDictionary() const { return *m_pDictionary; }
    void SetConnected() { m_Connected = true; }
    // The template's own release of the bound end; nothing here.
    virtual void ReleaseConnection() {}

private:
    ISkinDynamicObjectsDictionary* m_pDictionary;
    char* m_pId;
    char* m_pAlias;
    bool m_Connected;
    std::function<void()> m_Release;
};

} // namespace AppEngine
} // namespace Zolva
