#pragma once

#include <cstdarg>
#include <cstdio>

// Prints "<layer> stand-in: <message>" and a new line on the standard error: how every stand-in reports a call it
// does not implement or a call it refuses. The message is cut at 1023 characters. Any thread.
inline void StandInReportV(const char* layer, const char* format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::fprintf(stderr, "%s stand-in: %s\n", layer, text);
}
