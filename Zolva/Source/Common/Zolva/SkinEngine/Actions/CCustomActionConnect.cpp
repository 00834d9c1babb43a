/*
 * Runs an action's Connect against a view that records ids, then uses that record to undo the link
 * in part or whole. Execute fills m_FoundIds, GetBoundIds and ReleaseId consult it only while the
 * command is connected, and ReleaseConnection empties it.
 */
#include "Zolva/SkinEngine/Actions/CCustomActionConnect.h"

#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/Actions/ICustomActionRelease.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

CCustomActionConnect::CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action)
    : CConnectCommand(factory.GetObjectsDictionary(), nullptr, nullptr), m_pFactory(&factory), m_pAction(&action)
{
}

bool CCustomActionConnect::Execute()
{
    m_FoundIds.clear();
    CLinkAppModel view(*m_pFactory, &m_FoundIds);
    Core::IMessageLog* previous = m_pAction->SetMessageLog(m_pFactory->GetMessageLog());
    const bool result = m_pAction->Connect(view);
    m_pAction->SetMessageLog(previous);
    // Tests the ids found, not the result: an action that finds one of two objects may answer
    // false, yet the command must count as connected so that the found one can be released.
    if (!m_FoundIds.empty())
        SetConnected();
    return result;
}

void CCustomActionConnect::GetBoundIds(std::vector<const char*>& ids) const
{
    if (!IsConnected())
        return;
    // The pointers refer to strings held in m_FoundIds, so they last only until that list changes.
    for (const Core::CCharString& id : m_FoundIds)
        ids.push_back(id.GetString());
}

void CCustomActionConnect::ReleaseId(const char* id)
{
    if (!IsConnected() || !id)
        return;
    ICustomActionRelease* release = dynamic_cast<ICustomActionRelease*>(m_pAction);
    if (!release)
    {
        Release();
        return;
    }
    // The id is copied first: it may be one of the found ids, which the erase below frees.
    const Core::CCharString released(id);
    for (auto it = m_FoundIds.begin(); it != m_FoundIds.end();)
        it = std::strcmp(it->GetString(), released.GetString()) == 0 ? m_FoundIds.erase(it) : it + 1;
    release->ReleaseObject(released.GetString());
}

void CCustomActionConnect::ReleaseConnection()
{
    m_FoundIds.clear();
    m_pAction->Disconnect();
}

} // namespace AppEngine
} // namespace Zolva
