#pragma once

// The script engine keeps value objects (strings, dictionary values) on its script stack at 4-byte boundaries,
// where x86-64 uses them as well as anywhere. The native functions that make, use or destroy them there stand
// between these two marks, which exempt them from the sanitizer's alignment check.
#if defined(__clang__)
#define ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN \
    _Pragma("clang attribute push(__attribute__((no_sanitize(\"alignment\"))), apply_to = function)")
#define ZOLVA_SCRIPT_VALUE_FUNCTIONS_END _Pragma("clang attribute pop")
#else
#define ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN
#define ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
#endif
