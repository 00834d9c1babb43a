#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Makes fixed-function OpenGL 1.1 callable from scripts of the engine, in its current default namespace: the
// OpenGL scalar type names (14 typedefs), 572 read-only constants, 183 functions whose parameters and result are
// plain numbers, and last the four calls that take a script array (glLightfv, glLightiv, glMaterialfv,
// glMaterialiv; an array shorter than the parameter needs raises a script exception). Registration results are
// not looked at: register once per engine (CASEngine::EnableExtension("OpenGL") does). The engine needs the
// array add-on. A library built for maximum portability cannot call native functions: then nothing is
// registered. The functions act on the OpenGL context current on the thread that runs the script.
void RegisterOpenGLBinding(AngelScript::asIScriptEngine* engine);

// Whether a script library with these options (asGetLibraryOptions) calls native functions, so that the binding
// can be registered: false when they name AS_MAX_PORTABILITY.
bool ScriptLibraryCallsNativeFunctions(const char* libraryOptions);

} // namespace AngelScriptEngine
} // namespace Zolva
