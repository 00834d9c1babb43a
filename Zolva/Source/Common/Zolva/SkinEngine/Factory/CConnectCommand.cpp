/*
 * Holds the id, alias and connected flag behind a deferred connection, and undoes that connection
 * at most once, through a custom release when one is set or the derived class's own otherwise.
 */
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"

#include "Zolva/Core/Core/Strings/DuplicateText.h"

namespace Zolva {
namespace AppEngine {

CConnectCommand::CConnectCommand(ISkinDynamicObjectsDictionary& dictionary, const char* id, const char* alias)
    : m_pDictionary(&dictionary), m_pId(Core::DuplicateText(id)), m_pAlias(Core::DuplicateText(alias)),
      m_Connected(false)
{
}

CConnectCommand::~CConnectCommand()
{
    delete[] m_pId;
    delete[] m_pAlias;
}

void CConnectCommand::Release()
{
    if (!m_Connected)
        return;
    // Cleared before the release runs, so a nested call to Release returns at once.
    m_Connected = false;
    if (m_Release)
        m_Release();
    else
        ReleaseConnection();
}

void CConnectCommand::GetBoundIds(std::vector<const char*>& ids) const
{
    if (m_Connected && m_pId)
        ids.push_back(m_pId);
}

void CConnectCommand::ReleaseId(const char*)
{
    Release();
}

} // namespace AppEngine
} // namespace Zolva
