/*
 * Routes hosting errors to one replaceable log, guarded with its pointer by a single mutex.
 * ReportHeldHostedLatency formats its text first and passes it to ReportPluginHostError, which
 * takes the lock.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"

#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Core/Core/IMessageLog.h"

#include <cstdio>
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
    // The lock stays held during the call, so once SetPluginHostMessageLog returns, no report is
    // still using the previous log. AddMessage must therefore not call back into these functions:
    // the mutex is not recursive.
    if (state.m_pLog)
        state.m_pLog->AddMessage(Core::IMessageLog::kError, text, 0);
}

void ReportHeldHostedLatency(const char* format, long long latency, double sampleRate)
{
    const int bound = DSP::GetMaxBypassLatency(sampleRate);
    // A latency equal to the bound is still compensated in full and goes unreported.
    if (latency <= bound)
        return;
    // A longer text would be cut to 299 characters plus the terminator.
    char text[300];
    std::snprintf(text, sizeof(text),
                  "Hosted %s plug-in: it announces a latency of %lld samples; at %.0f Hz the host compensates %d "
                  "samples at most, so its delay compensation and bypass are held to %d samples.",
                  format ? format : "", latency, sampleRate, bound, bound);
    ReportPluginHostError(text);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
