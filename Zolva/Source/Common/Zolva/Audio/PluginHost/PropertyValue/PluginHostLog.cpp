#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"

#include "Zolva/Core/Core/IMessageLog.h"

#include <mutex>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

struct SPluginHostLogState
{
    std::mutex m_Lock;
    Core::IMessageLog* m_pLog = nullptr;
};

SPluginHostLogState& PluginHostLogState()
{
    static SPluginHostLogState s_State;
    return s_State;
}

} // namespace

Core::IMessageLog* SetPluginHostMessageLog(Core::IMessageLog* log)
{
    SPluginHostLogState& state = PluginHostLogState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    Core::IMessageLog* previous = state.m_pLog;
    state.m_pLog = log;
    return previous;
}

void ReportPluginHostError(const char* text)
{
    SPluginHostLogState& state = PluginHostLogState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    if (state.m_pLog)
        state.m_pLog->AddMessage(Core::IMessageLog::kError, text, 0);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
