#pragma once

// The bypass checks of a hosted plug-in that read what its processor says in the host's message log.

#include "Zolva/Audio/PluginHost/Processing/BypassDelayRun.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

namespace ZolvaTest {

// ExpectHugeLatencyHeldToTheBound with a log of its own installed as the host's message log meanwhile.
inline void ExpectHugeLatencyHeldToTheBoundWithAMessage(IBypassedPlugin& plugin, double sampleRate)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(&log);
    ExpectHugeLatencyHeldToTheBound(plugin, sampleRate, log);
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(nullptr);
}

} // namespace ZolvaTest
