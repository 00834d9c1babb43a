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

// Defines the layer's `void Report(const char* format, ...)` over StandInReportV (in the layer's own namespace; the
// layer's header declares it with the printf format attribute).
#define STANDIN_DEFINE_REPORT(layer)                                                                                  \
    void Report(const char* format, ...)                                                                              \
    {                                                                                                                 \
        va_list arguments;                                                                                            \
        va_start(arguments, format);                                                                                  \
        StandInReportV(layer, format, arguments);                                                                     \
        va_end(arguments);                                                                                            \
    }
