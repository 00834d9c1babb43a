#pragma once

// The JIT compiler attached to a script engine (SetJITCompiler). The engine offers it every script function it
// compiles when the engine was set to include JIT instructions; this compiler compiles none and answers "not
// compiled" (a negative result and no native function), so every function runs on the engine's virtual machine
// exactly as without a JIT. It counts the functions offered to it, so callers can see that it was consulted.
// One engine at a time; not thread-safe (an engine compiles on one thread).

#include <angelscript.h>

class asCJITCompiler : public AngelScript::asIJITCompiler
{
public:
    // The flags the compiler was created with (kept and answered; they change nothing here).
    explicit asCJITCompiler(unsigned int flags = 0);
    ~asCJITCompiler() override;

    // Counts the offered function, sets *output to null and answers asNOT_SUPPORTED.
    int CompileFunction(AngelScript::asIScriptFunction* function, AngelScript::asJITFunction* output) override;
    // Nothing was ever handed out; a non-null function is counted as a release the engine asked for.
    void ReleaseJITFunction(AngelScript::asJITFunction function) override;

    unsigned int GetFlags() const { return m_Flags; }
    // The number of CompileFunction calls with a function, since creation.
    unsigned int GetOfferedFunctionCount() const { return m_OfferedFunctions; }
    // The number of ReleaseJITFunction calls with a non-null function (always 0 for this compiler's output).
    unsigned int GetReleasedFunctionCount() const { return m_ReleasedFunctions; }

private:
    unsigned int m_Flags;
    unsigned int m_OfferedFunctions;
    unsigned int m_ReleasedFunctions;
};
