#pragma once

// The four OpenGL calls that take a parameter array, in the form scripts can call: the values come in a script
// array (the script engine's array add-on). The script OpenGL binding registers each adapter under its
// declaration. An adapter checks the array against the number of values the parameter name needs (4 for
// colours and positions, 3 for the spot direction and colour indexes, 1 for scalars): a shorter array raises
// the script exception "Index out of bounds" and an unknown name "Unknown OpenGL parameter name" on the running
// script context, and OpenGL is not called. They run on the thread that runs the script, which must have an
// OpenGL context current (the 3D view makes its context current around drawing).

#include <cstddef>

namespace AngelScript {
class CScriptArray;
}

namespace Zolva {
namespace GUI {
namespace OpenGL {

// glLightfv and glLightiv: light, parameter name, values.
void ScriptGLLightfv(unsigned int light, unsigned int name, AngelScript::CScriptArray& values);
void ScriptGLLightiv(unsigned int light, unsigned int name, AngelScript::CScriptArray& values);
// glMaterialfv and glMaterialiv: face, parameter name, values.
void ScriptGLMaterialfv(unsigned int face, unsigned int name, AngelScript::CScriptArray& values);
void ScriptGLMaterialiv(unsigned int face, unsigned int name, AngelScript::CScriptArray& values);

// An adapter and the declaration scripts see it under (the engine needs the type names GLenum, GLfloat and
// GLint and the array template).
struct SScriptOpenGLArrayCall
{
    const char* m_Declaration;
    void (*m_Function)(unsigned int, unsigned int, AngelScript::CScriptArray&);
};

// The four adapters, in the order glLightfv, glLightiv, glMaterialfv, glMaterialiv.
const SScriptOpenGLArrayCall* GetScriptOpenGLArrayCalls(std::size_t& count);

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
