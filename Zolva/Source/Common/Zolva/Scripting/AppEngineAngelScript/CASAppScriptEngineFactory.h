#pragma once

#include "Zolva/SkinEngine/Script/IAppScriptEngineFactory.h"

namespace Zolva {
namespace AppEngineAngelScript {

// Makes the application script engines of skin models. It has no state; the process-wide instance (GetInstance)
// is installed as the skin engine's script engine factory when this library is loaded, so every model factory
// made afterwards takes it.
class CASAppScriptEngineFactory : public AppEngine::IAppScriptEngineFactory
{
public:
    // A new initialised CASAppScriptEngine without message log (the caller owns it), or null when its script
    // engine cannot be set up.
    AppEngine::IAppScriptEngine* Create() override;

    // The process-wide instance: made on first use (safe against concurrent first calls) and never destroyed, so
    // that it outlives every model factory that took it.
    static CASAppScriptEngineFactory& GetInstance();
};

} // namespace AppEngineAngelScript
} // namespace Zolva
