#include "Zolva/SkinEngine/Actions/CCustomActionConnect.h"

#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

namespace Zolva {
namespace AppEngine {

CCustomActionConnect::CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action)
    : CConnectCommand(factory.GetObjectsDictionary(), nullptr, nullptr), m_pFactory(&factory), m_pAction(&action)
{
}

bool CCustomActionConnect::Execute()
{
    CLinkAppModel view(*m_pFactory);
    Core::IMessageLog* previous = m_pAction->SetMessageLog(m_pFactory->GetMessageLog());
    const bool result = m_pAction->Connect(view);
    m_pAction->SetMessageLog(previous);
    return result;
}

} // namespace AppEngine
} // namespace Zolva
