// Defaults for a sanitizer build of rtas-host. The program unloads every bundle before it exits, and an unloaded
// bundle leaves the framework's process-wide shared objects (which live until exit by design) without a
// reference, so the leak check at exit would report them. The validation battery checks for leaks itself while
// a bundle is still loaded; at exit nothing is checked. Options given in the environment still apply.

extern "C" const char* __asan_default_options()
{
    return "leak_check_at_exit=0";
}
