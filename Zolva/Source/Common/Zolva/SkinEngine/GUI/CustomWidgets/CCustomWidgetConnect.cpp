/*
 * Runs the link step of a custom element against the finished model and keeps the ids that the
 * application object found there. Execute fills the id list through the link view, GetBoundIds
 * hands the ids out while the command is connected, and ReleaseConnection empties the list and
 * disconnects the object.
 */
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetConnect.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetWrapper.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CLinkGuiConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"

namespace Zolva {
namespace AppEngine {

CCustomWidgetConnect::CCustomWidgetConnect(CSkinModelFactory& factory, CCustomWidgetWrapper& wrapper)
    : CConnectCommand(factory.GetObjectsDictionary(), nullptr, nullptr), m_pFactory(&factory), m_pWrapper(&wrapper)
{
}

bool CCustomWidgetConnect::Execute()
{
    IAppGui* appGui = m_pWrapper->GetAppGui();
    if (!appGui)
        return false;
    // A repeated run must not keep ids of an earlier one.
    m_FoundIds.clear();
    CLinkGuiConnect view(*m_pFactory, *m_pWrapper, &m_FoundIds);
    Core::IMessageLog* previous = appGui->SetMessageLog(m_pFactory->GetMessageLog());
    const bool result = appGui->Connect(view);
    appGui->SetMessageLog(previous);
    // Found ids count even when Connect answered false, since the object may already hold what it
    // looked up; with no ids found, this call leaves the connected state alone.
    if (!m_FoundIds.empty())
        SetConnected();
    return result;
}

void CCustomWidgetConnect::GetBoundIds(std::vector<const char*>& ids) const
{
    if (!IsConnected())
        return;
    // The pointers lead into the strings of m_FoundIds, so they hold only until Execute or
    // ReleaseConnection clears that list.
    for (const Core::CCharString& id : m_FoundIds)
        ids.push_back(id.GetString());
}

void CCustomWidgetConnect::ReleaseConnection()
{
    m_FoundIds.clear();
    m_pWrapper->Disconnect();
}

} // namespace AppEngine
} // namespace Zolva
