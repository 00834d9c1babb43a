/*
 * Keeps one call record, built on first use, and reports unimplemented calls there and on stderr.
 */
#include "RTAS/RTASCallRecord.h"

#include <cstdio>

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
