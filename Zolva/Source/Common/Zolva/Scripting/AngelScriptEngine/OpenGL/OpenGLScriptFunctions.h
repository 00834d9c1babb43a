#pragma once

#include <cstddef>

namespace Zolva {
namespace AngelScriptEngine {

// One OpenGL entry point as scripts call it: its declaration (the OpenGL prototype with the script type names and
// a trailing blank) and the library's own function.
struct SOpenGLScriptFunction
{
    const char* m_Declaration;
    void (*m_Function)();
};

// The 183 OpenGL 1.1 functions whose parameters and result are plain numbers, in registration order.
const SOpenGLScriptFunction* GetOpenGLScriptFunctions(std::size_t& count);

} // namespace AngelScriptEngine
} // namespace Zolva
