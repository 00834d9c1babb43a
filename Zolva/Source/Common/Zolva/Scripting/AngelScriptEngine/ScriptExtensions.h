#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Registers an optional extension on a script engine.
typedef void (*ScriptExtensionRegistration)(AngelScript::asIScriptEngine* engine);

// The registration of the "OpenGL" extension. The OpenGL binding installs it when its library is loaded (so the
// engine itself carries no OpenGL); while none is installed, the engine answers that it has no such extension.
void SetOpenGLBindingRegistration(ScriptExtensionRegistration registration);
ScriptExtensionRegistration GetOpenGLBindingRegistration();

} // namespace AngelScriptEngine
} // namespace Zolva
