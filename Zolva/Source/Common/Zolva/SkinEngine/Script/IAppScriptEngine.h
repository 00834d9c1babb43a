#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/SkinEngine/Script/IScriptLoader.h"

namespace Zolva {
namespace Core {
class ICommand;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinDynamicObjectsDictionary;

// The script engine of one skin model: it turns the short scripts written in model and skin attributes into
// commands, declares and binds the model's exposed objects as script variables and, through its IScriptLoader
// face, loads and builds the model's scripts. The skin model owns it as one of its connections and withdraws it
// with Disconnect, after which the commands it made run nothing. Used by the thread that loads and runs the model.
class IAppScriptEngine : public virtual Core::IDisconnect, public virtual IScriptLoader
{
public:
    ~IAppScriptEngine() override {}
    // A command that runs the code once the engine is built; with a this-name, the word "this" of the code stands
    // for that object id. The engine keeps the command; callers hold it without owning it.
    virtual Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) = 0;
    // The same operation under the name the skin's own parts use (render scripts, model attributes).
    Core::ICommand* CompileSnippet(const char* code, const char* thisName)
    {
        return CreateScriptCommand(code, thisName);
    }
    // Declares the script types of the objects of the dictionary, before any script is built.
    virtual bool PrepareScriptModel(ISkinDynamicObjectsDictionary& dictionary) = 0;
    // Places the objects of the dictionary as script variables; the engine keeps the dictionary (not owned).
    virtual bool BindScriptModel(ISkinDynamicObjectsDictionary& dictionary) = 0;
};

} // namespace AppEngine
} // namespace Zolva
