/*
 * Formats each message into a local buffer and sends it, with its kind in front, to the host's log
 * or to standard error. The constructor settles the destination once; Error and Warning only
 * gather their arguments for Write.
 */
#include "ZolvaExt/LV2Plugin/CLV2Log.h"

#include "Zolva/Core/Core/IMessageLog.h"

#include <cstdarg>
#include <cstdio>

namespace ZolvaExt {
namespace LV2Plugin {

// Without a map the host's log is dropped too, since its printf needs a mapped type.
CLV2Log::CLV2Log(const LV2_Log_Log* log, const LV2_URID_Map* map)
    : m_pLog(map ? log : nullptr), m_Error(0), m_Warning(0)
{
    if (m_pLog)
    {
        m_Error = map->map(map->handle, LV2_LOG__Error);
        m_Warning = map->map(map->handle, LV2_LOG__Warning);
    }
}

void CLV2Log::Error(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Write(true, format, arguments);
    va_end(arguments);
}

void CLV2Log::Warning(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Write(false, format, arguments);
    va_end(arguments);
}

void CLV2Log::Write(bool error, const char* format, va_list arguments) const
{
    // vsnprintf cuts longer messages to 1023 characters and still ends them with a NUL.
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, arguments);
    const char* kind = Zolva::Core::IMessageLog::GetTypeName(error ? Zolva::Core::IMessageLog::kError
                                                                   : Zolva::Core::IMessageLog::kWarning);
    if (m_pLog)
        m_pLog->printf(m_pLog->handle, error ? m_Error : m_Warning, "%s: %s\n", kind, text);
    else
        std::fprintf(stderr, "%s: %s\n", kind, text);
}

} // namespace LV2Plugin
} // namespace ZolvaExt
