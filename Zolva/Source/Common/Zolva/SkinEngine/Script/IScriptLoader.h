#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The loading face of a model's script engine: script files and texts become sections of the model's script
// module, and Build compiles them once the model is complete. Each call reports to the log it is given (null: no
// report). Used by the thread that loads the model.
class IScriptLoader
{
public:
    // Adds the script file as a section.
    virtual bool AddScriptFile(const char* path, Core::IMessageLog* log) = 0;
    // Adds the text as a section of that name.
    virtual bool AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log) = 0;
    // Switches on an optional script extension by name (such as "OpenGL").
    virtual bool EnableExtension(const char* name) = 0;
    // Builds the module, then compiles every script command made so far; true only when everything compiled.
    virtual bool Build(Core::IMessageLog* log) = 0;
    virtual ~IScriptLoader() {}
};

} // namespace AppEngine
} // namespace Zolva
