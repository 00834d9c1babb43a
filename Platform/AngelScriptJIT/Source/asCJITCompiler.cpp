/*
 * Refuses every compile request; offers and releases only bump separate counters that start at
 * zero.
 */
#include "AngelScriptJIT/asCJITCompiler.h"

asCJITCompiler::asCJITCompiler(unsigned int flags) : m_Flags(flags), m_OfferedFunctions(0), m_ReleasedFunctions(0)
{
}

asCJITCompiler::~asCJITCompiler() {}

int asCJITCompiler::CompileFunction(AngelScript::asIScriptFunction* function, AngelScript::asJITFunction* output)
{
    // A caller that ignores the negative result then finds null, not a stale pointer.
    if (output)
        *output = nullptr;
    if (function)
        ++m_OfferedFunctions;
    return AngelScript::asNOT_SUPPORTED;
}

void asCJITCompiler::ReleaseJITFunction(AngelScript::asJITFunction function)
{
    if (function)
        ++m_ReleasedFunctions;
}
