/*
 * Gives a script engine the OpenGL type names, constants and functions. A static object hands
 * RegisterOpenGLBinding over during static initialisation, so that the engine code can call it
 * through the stored registration. Type names are registered first because the declarations of the
 * constants and functions use them.
 */
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/RegisterOpenGLBinding.h"

#include "Zolva/GUI/OpenGL/ScriptOpenGLArrayCalls.h"
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/OpenGLScriptConstants.h"
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/OpenGLScriptFunctions.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptExtensions.h"

#include <angelscript.h>

#include <cstring>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

namespace {

// Script name, then the primitive it stands for. The primitive must match the C type in size and
// kind, as values go straight to native functions.
const char* const kOpenGLScriptTypedefs[][2] = {
    {"GLenum", "uint"},    {"GLboolean", "uint8"},  {"GLbitfield", "uint"}, {"GLbyte", "int8"},
    {"GLshort", "int16"},  {"GLint", "int"},        {"GLsizei", "int"},     {"GLubyte", "uint8"},
    {"GLushort", "uint16"}, {"GLuint", "uint"},     {"GLfloat", "float"},   {"GLclampf", "float"},
    {"GLdouble", "double"}, {"GLclampd", "double"},
};

// The engine finds the binding through this when a script engine asks for the extension "OpenGL".
struct SOpenGLBindingInstaller
{
    SOpenGLBindingInstaller() { SetOpenGLBindingRegistration(&RegisterOpenGLBinding); }
};
const SOpenGLBindingInstaller gOpenGLBindingInstaller;

} // namespace

bool ScriptLibraryCallsNativeFunctions(const char* libraryOptions)
{
    // AngelScript reports this option when built without native calling conventions, and
    // asCALL_CDECL functions cannot be registered then.
    return !libraryOptions || !std::strstr(libraryOptions, "AS_MAX_PORTABILITY");
}

void RegisterOpenGLBinding(AngelScript::asIScriptEngine* engine)
{
    using namespace AngelScript;
    // Left before the first registration, so such an engine does not get types and constants
    // without the functions.
    if (!engine || !ScriptLibraryCallsNativeFunctions(asGetLibraryOptions()))
        return;

    for (const auto& definition : kOpenGLScriptTypedefs)
        engine->RegisterTypedef(definition[0], definition[1]);

    std::size_t count = 0;
    SOpenGLScriptConstant* constants = GetOpenGLScriptConstants(count);
    std::string declaration;
    for (std::size_t i = 0; i < count; ++i)
    {
        declaration = constants[i].m_Bitfield ? "const GLbitfield " : "const GLenum ";
        declaration += constants[i].m_Name;
        // The address of the table entry itself is passed, since the engine reads the value
        // through it later; a local copy would dangle.
        engine->RegisterGlobalProperty(declaration.c_str(), &constants[i].m_Value);
    }

    // Each getter overwrites count, so every loop has to follow its own call.
    const SOpenGLScriptFunction* functions = GetOpenGLScriptFunctions(count);
    for (std::size_t i = 0; i < count; ++i)
        engine->RegisterGlobalFunction(functions[i].m_Declaration, asFUNCTION(functions[i].m_Function),
                                       asCALL_CDECL);

    const GUI::OpenGL::SScriptOpenGLArrayCall* arrayCalls = GUI::OpenGL::GetScriptOpenGLArrayCalls(count);
    for (std::size_t i = 0; i < count; ++i)
        engine->RegisterGlobalFunction(arrayCalls[i].m_Declaration, asFUNCTION(arrayCalls[i].m_Function),
                                       asCALL_CDECL);
}

} // namespace AngelScriptEngine
} // namespace Zolva
