#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

class CCustomWidgetWrapper;
class CSkinModelFactory;

// The link step of a custom skin element, run when the model is finished: Execute connects the wrapper's
// application object through the link view, with the model factory's log as the object's log for that call only,
// and answers what Connect answered (false without an object). The ids the object found objects for are the bound
// ids: when one of them leaves the model, the object is disconnected before the object goes. Neither the factory
// nor the wrapper is owned; made and run on the thread that loads the skin.
class CCustomWidgetConnect : public CConnectCommand
{
public:
    CCustomWidgetConnect(CSkinModelFactory& factory, CCustomWidgetWrapper& wrapper);

    bool Execute() override;
    const void* GetTargetAddress() const override { return m_pWrapper; }
    void GetBoundIds(std::vector<const char*>& ids) const override;

protected:
    // Disconnects the object.
    void ReleaseConnection() override;

private:
    std::vector<Core::CCharString> m_FoundIds;
    CSkinModelFactory* m_pFactory;
    CCustomWidgetWrapper* m_pWrapper;
};

} // namespace AppEngine
} // namespace Zolva
