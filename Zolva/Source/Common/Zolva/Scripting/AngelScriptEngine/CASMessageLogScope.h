#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace AngelScriptEngine {

// For the length of one operation, points a log slot at the operation's own log when it has one, and puts the
// previous log back when it ends, on every path.
class CASMessageLogScope
{
public:
    CASMessageLogScope(Core::IMessageLog*& slot, Core::IMessageLog* log) : m_Slot(slot), m_Previous(slot)
    {
        if (log)
            m_Slot = log;
    }
    ~CASMessageLogScope() { m_Slot = m_Previous; }
    CASMessageLogScope(const CASMessageLogScope&) = delete;
    CASMessageLogScope& operator=(const CASMessageLogScope&) = delete;

private:
    Core::IMessageLog*& m_Slot;
    Core::IMessageLog* m_Previous;
};

} // namespace AngelScriptEngine
} // namespace Zolva
