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

bool UnregisterAppScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    return s_RegisteredAppScriptEngineFactory.compare_exchange_strong(factory, nullptr);
}

IAppScriptEngineFactory* GetAppScriptEngineFactory()
{
    return s_RegisteredAppScriptEngineFactory.load();
}

} // namespace AppEngine
} // namespace Zolva
