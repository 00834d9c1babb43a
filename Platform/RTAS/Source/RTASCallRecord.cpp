#include "RTAS/RTASCallRecord.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

void CRTASCallRecord::Append(const char* format, ...)
{
    const int32_t index = __atomic_fetch_add(&m_Count, 1, __ATOMIC_RELAXED);
    if (index >= kCapacity)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(m_Entries[index], kEntryLength, format, arguments);
    va_end(arguments);
}

CRTASCallRecord& RTASCallRecord()
{
    static CRTASCallRecord s_Record;
    return s_Record;
}

void RTASReportUnimplemented(const char* call)
{
    RTASCallRecord().Append("UNIMPLEMENTED %s", call);
    std::fprintf(stderr, "RTAS stand-in: %s is not implemented\n", call);
}
