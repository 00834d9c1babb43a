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
    static CASAppScriptEngineFactory* const s_Instance = new CASAppScriptEngineFactory();
    return *s_Instance;
}

namespace {

// Installs the process-wide factory as the skin engine's script engine factory when the library is loaded.
const bool s_AppScriptEngineFactoryInstalled =
    (AppEngine::RegisterAppScriptEngineFactory(&CASAppScriptEngineFactory::GetInstance()), true);

} // namespace

} // namespace AppEngineAngelScript
} // namespace Zolva
