#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <dlfcn.h>

namespace Zolva {
namespace AppEngine {

namespace {

// The parser library is initialised once and never terminated, so it stays loaded for the life of the process
// even when the module that initialised it (a plug-in bundle) is unloaded: loaded again, it would start a fresh
// copy of its state and lose the first one's, and it and the network library under it cannot be unloaded cleanly.
void KeepXercesLoaded()
{
    void (*terminate)() = &xercesc::XMLPlatformUtils::Terminate;
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(terminate), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool InitializeOnce()
{
    try
    {
        xercesc::XMLPlatformUtils::Initialize("en_US");
        KeepXercesLoaded();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace

bool InitializeXercesPlatform()
{
    // A function-local static is initialised exactly once, the other threads waiting for it.
    static const bool s_Initialized = InitializeOnce();
    return s_Initialized;
}

} // namespace AppEngine
} // namespace Zolva
