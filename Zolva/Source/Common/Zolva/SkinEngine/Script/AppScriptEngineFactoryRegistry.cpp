#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"

#include <atomic>

namespace Zolva {
namespace AppEngine {

namespace {

// Constant-initialised, so it is ready before any static registration of a library runs.
std::atomic<IAppScriptEngineFactory*> s_RegisteredAppScriptEngineFactory{nullptr};

} // namespace

IAppScriptEngineFactory* RegisterAppScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    return s_RegisteredAppScriptEngineFactory.exchange(factory);
}

IAppScriptEngineFactory* GetAppScriptEngineFactory()
{
    return s_RegisteredAppScriptEngineFactory.load();
}

} // namespace AppEngine
} // namespace Zolva
