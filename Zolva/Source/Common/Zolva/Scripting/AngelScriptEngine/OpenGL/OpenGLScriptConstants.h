#pragma once

#include <cstddef>
#include <cstdint>

namespace Zolva {
namespace AngelScriptEngine {

// One OpenGL constant as scripts see it: a read-only global of type GLenum (or GLbitfield for the attribute bit
// masks) bound to its value.
struct SOpenGLScriptConstant
{
    const char* m_Name;
    bool m_Bitfield;
    // Bound to the script property; never written.
    uint32_t m_Value;
};

// The 572 constants of OpenGL 1.1 and its vertex array, BGRA and paletted texture extensions, in registration
// order. The table lives for the process: the engines' properties point into it.
SOpenGLScriptConstant* GetOpenGLScriptConstants(std::size_t& count);

} // namespace AngelScriptEngine
} // namespace Zolva
