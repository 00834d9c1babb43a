// Compiled into every executable that uses the Cocoa stand-in. Classes registered with the GNU object runtime
// live for the whole process, and the runtime keeps parts of them where LeakSanitizer cannot see them; without
// this the leak check would report them at every exit (also when a test binary only lists its tests).

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libobjc\n"
           // Mesa's off-screen renderer keeps its framebuffers for the whole process.
           "leak:libOSMesa\n";
}

// The suppressed reports are expected; listing them at every exit is only noise.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
