#include "Zolva/GUI/OpenGL/ScriptOpenGLArrayCalls.h"

#include <OpenGL/gl.h>
#include <angelscript.h>
#include <angelscript/scriptarray.h>

namespace Zolva {
namespace GUI {
namespace OpenGL {

namespace {

// The number of values glLight*v reads for the name; 0 for a name it does not take.
unsigned int LightValuesCount(unsigned int name)
{
    switch (name)
    {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
        return 1;
    default:
        return 0;
    }
}

// The number of values glMaterial*v reads for the name; 0 for a name it does not take.
unsigned int MaterialValuesCount(unsigned int name)
{
    switch (name)
    {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_COLOR_INDEXES:
        return 3;
    case GL_SHININESS:
        return 1;
    default:
        return 0;
    }
}

void RaiseScriptException(const char* message)
{
    if (AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext())
        context->SetException(message);
}

// The address of the array's first element when it holds the values the call needs; else raises the script
// exception and answers none.
template <class T>
const T* Values(AngelScript::CScriptArray& values, unsigned int needed)
{
    if (needed == 0)
    {
        RaiseScriptException("Unknown OpenGL parameter name");
        return nullptr;
    }
    if (values.GetSize() < needed)
    {
        RaiseScriptException("Index out of bounds");
        return nullptr;
    }
    return static_cast<const T*>(values.At(0));
}

// Calls the GL array call with the array's values when it holds as many as Count gives for the name.
template <class T, unsigned int (*Count)(unsigned int), class TCall>
void CallWithValues(TCall call, unsigned int target, unsigned int name, AngelScript::CScriptArray& values)
{
    if (const T* address = Values<T>(values, Count(name)))
        call(target, name, address);
}

const SScriptOpenGLArrayCall kCalls[] = {
    {"void glLightfv(GLenum light, GLenum pname, const array<GLfloat>& ) ", &ScriptGLLightfv},
    {"void glLightiv(GLenum light, GLenum pname, const array<GLint>& ) ", &ScriptGLLightiv},
    {"void glMaterialfv(GLenum light, GLenum pname, const array<GLfloat>& ) ", &ScriptGLMaterialfv},
    {"void glMaterialiv(GLenum light, GLenum pname, const array<GLint>& ) ", &ScriptGLMaterialiv},
};

} // namespace

void ScriptGLLightfv(unsigned int light, unsigned int name, AngelScript::CScriptArray& values)
{
    CallWithValues<GLfloat, LightValuesCount>(glLightfv, light, name, values);
}

void ScriptGLLightiv(unsigned int light, unsigned int name, AngelScript::CScriptArray& values)
{
    CallWithValues<GLint, LightValuesCount>(glLightiv, light, name, values);
}

void ScriptGLMaterialfv(unsigned int face, unsigned int name, AngelScript::CScriptArray& values)
{
    CallWithValues<GLfloat, MaterialValuesCount>(glMaterialfv, face, name, values);
}

void ScriptGLMaterialiv(unsigned int face, unsigned int name, AngelScript::CScriptArray& values)
{
    CallWithValues<GLint, MaterialValuesCount>(glMaterialiv, face, name, values);
}

const SScriptOpenGLArrayCall* GetScriptOpenGLArrayCalls(std::size_t& count)
{
    count = sizeof(kCalls) / sizeof(kCalls[0]);
    return kCalls;
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
