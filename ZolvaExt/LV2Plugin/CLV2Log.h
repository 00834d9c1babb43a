#pragma once

#include <lv2/log/log.h>
#include <lv2/urid/urid.h>

namespace ZolvaExt {
namespace LV2Plugin {

// The host's message log (log:log) when it gives one, else the process's standard error: one line per message,
// prefixed with its kind as the framework's message log names it. Main thread only (never the audio thread).
class CLV2Log
{
public:
    // log may be null; map is needed to name the kinds of the host's log (without it, standard error is used).
    CLV2Log(const LV2_Log_Log* log, const LV2_URID_Map* map);

    void Error(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void Warning(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    void Write(bool error, const char* format, __builtin_va_list arguments) const;

    const LV2_Log_Log* m_pLog;
    LV2_URID m_Error;
    LV2_URID m_Warning;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
