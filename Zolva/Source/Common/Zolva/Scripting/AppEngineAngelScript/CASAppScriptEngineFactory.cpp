#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngineFactory.h"

#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"

namespace Zolva {
namespace AppEngineAngelScript {

AppEngine::IAppScriptEngine* CASAppScriptEngineFactory::Create()
{
    auto* engine = new CASAppScriptEngine(nullptr);
    if (!engine->Initialize())
    {
        delete engine;
        return nullptr;
    }
    return engine;
}

CASAppScriptEngineFactory& CASAppScriptEngineFactory::GetInstance()
{
    static CASAppScriptEngineFactory s_Instance;
    return s_Instance;
}

namespace {

// Installs the process-wide factory as the skin engine's script engine factory when the library is loaded, and
// withdraws it when the library is unloaded (unless another factory took its place meanwhile), so that a module
// loaded again, or the host, never asks a factory that is gone. The factory itself is a static object: it holds
// nothing on the heap between a load and an unload.
struct SAppScriptEngineFactoryInstaller
{
    SAppScriptEngineFactoryInstaller()
    {
        AppEngine::RegisterAppScriptEngineFactory(&CASAppScriptEngineFactory::GetInstance());
    }
    ~SAppScriptEngineFactoryInstaller()
    {
        AppEngine::UnregisterAppScriptEngineFactory(&CASAppScriptEngineFactory::GetInstance());
    }
};

const SAppScriptEngineFactoryInstaller s_AppScriptEngineFactoryInstaller;

} // namespace

} // namespace AppEngineAngelScript
} // namespace Zolva
