#pragma once

#include "Zolva/SkinEngine/Actions/ICustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// The base of the factories of the built-in action types: keeps the log that registration gives it (not owned,
// not otherwise used; the actions it makes start without a log).
class CBaseCustomActionFactory : public virtual ICustomActionFactory
{
public:
    CBaseCustomActionFactory() : m_pMessageLog(nullptr) {}
    ~CBaseCustomActionFactory() override {}

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const { return m_pMessageLog; }

private:
    Core::IMessageLog* m_pMessageLog;
};

} // namespace AppEngine
} // namespace Zolva
