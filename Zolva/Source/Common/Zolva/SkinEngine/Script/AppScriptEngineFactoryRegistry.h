#pragma once

namespace Zolva {
namespace AppEngine {

class IAppScriptEngineFactory;

// The process-wide script engine factory that every model factory takes at its construction. The scripting
// library registers its factory once, when it is loaded; until then there is none, and models get no script
// engine. The factory is not owned and must live as long as it is registered. The calls are thread-safe.

// Installs the factory (null: none) and answers the previous one.
IAppScriptEngineFactory* RegisterAppScriptEngineFactory(IAppScriptEngineFactory* factory);
// Removes the factory if it is the one installed (else changes nothing); answers whether it was.
bool UnregisterAppScriptEngineFactory(IAppScriptEngineFactory* factory);
// The registered factory, or null.
IAppScriptEngineFactory* GetAppScriptEngineFactory();

} // namespace AppEngine
} // namespace Zolva
