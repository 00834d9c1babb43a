#include "Zolva/SkinEngine/Actions/CCustomActionParser.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Actions/CCustomActionConnect.h"
#include "Zolva/SkinEngine/Actions/CCustomActionWrapper.h"
#include "Zolva/SkinEngine/Actions/CPreProAppModel.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

CCustomActionParser::CCustomActionParser(const char* typeName, const ICustomActionFactory* factory, bool owned,
                                         CSkinModelFactory& modelFactory)
    : m_TypeName(typeName), m_Factory(factory, owned), m_pModelFactory(&modelFactory)
{
}

bool CCustomActionParser::PreParseElement(const Containers::IConstNamedAttributes& attributes)
{
    if (!m_Factory.Get())
        return false;
    std::unique_ptr<ICustomAction> action(m_Factory->CreateAction(attributes));
    if (!action)
        return false;
    Core::IMessageLog* previous = action->SetMessageLog(nullptr);
    CPreProAppModel view(*m_pModelFactory);
    action->Connect(view);
    action->Disconnect();
    action->SetMessageLog(previous);
    return true;
}

bool CCustomActionParser::ParseElement(const Containers::IConstNamedAttributes& attributes)
{
    if (!m_Factory.Get())
        return false;
    ICustomAction* action = m_Factory->CreateAction(attributes);
    if (!action)
        return false;
    std::unique_ptr<CCustomActionWrapper> wrapper(new CCustomActionWrapper(action));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        if (Core::IMessageLog* log = m_pModelFactory->GetMessageLog())
        {
            Core::CCharString message("Cannot create action of type ");
            message.Append(m_TypeName.GetString());
            message.Append(": id field is empty.");
            log->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
        }
        return false;
    }
    ISkinModelExposure& required = m_pModelFactory->GetRequiredIds();
    if (!required.Contains(id))
        return true;
    m_pModelFactory->AddLinkCommand(new CCustomActionConnect(*m_pModelFactory, *action));
    // Registered before its readers run, so that the model deletes the parameters they publish (id.enabled) before
    // the wrapper they point at. The model owns the wrapper whatever the registration answers, and deletes it only
    // after the link step. A taken id is reported by the dictionary; the element itself stays valid.
    CCustomActionWrapper* registeredWrapper = wrapper.release();
    m_pModelFactory->GetModel().AddConnectedAction(id, registeredWrapper, &required, true);
    m_pModelFactory->ParseEnabledAttribute(attributes, *registeredWrapper);
    m_pModelFactory->ParseNameAndComment(attributes, registeredWrapper->GetInfo());
    return true;
}

} // namespace AppEngine
} // namespace Zolva
