/*
 * Checks that a JIT compiler which compiles nothing leaves script results unchanged and counts
 * what it is offered and asked to release. One test runs the same script in two fresh engines,
 * without and with the compiler, and compares the answers. The other calls the compiler directly
 * with null and dummy functions.
 */
#include "AngelScriptJIT/asCJITCompiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace AngelScript;

// run() combines both results in one number: fib(15) is 610 and sum(100) is 5050, so it returns
// 6105050.
const char* const kJITTestScript = "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
                                   "int sum(int n) { int s = 0; for (int i = 1; i <= n; ++i) s += i; return s; }\n"
                                   "int run() { return fib(15) * 10000 + sum(100); }\n";

// Builds the script into a fresh engine (with JIT instructions, and the compiler attached when given) and
// answers what run() returned; -1 when building or running failed.
int BuildAndRun(asIJITCompiler* compiler)
{
    asIScriptEngine* engine = asCreateScriptEngine();
    if (!engine)
        return -1;
    // Both the property and the compiler are set before Build(), since they take effect while the
    // script is compiled to bytecode.
    engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, true);
    if (compiler)
        engine->SetJITCompiler(compiler);
    int answer = -1;
    asIScriptModule* module = engine->GetModule("jit", asGM_ALWAYS_CREATE);
    if (module->AddScriptSection("jit", kJITTestScript) >= 0 && module->Build() >= 0)
    {
        asIScriptContext* context = engine->CreateContext();
        if (context->Prepare(module->GetFunctionByDecl("int run()")) >= 0 &&
            context->Execute() == asEXECUTION_FINISHED)
            answer = static_cast<int>(context->GetReturnDWord());
        // The context goes before the engine that created it is shut down.
        context->Release();
    }
    engine->ShutDownAndRelease();
    return answer;
}

TEST(asCJITCompilerTest, CompilesNothingAndScriptsRunAsWithoutIt)
{
    asCJITCompiler compiler(1);
    EXPECT_EQ(1u, compiler.GetFlags());
    EXPECT_EQ(0u, compiler.GetOfferedFunctionCount());

    // The run without a compiler is the baseline and must itself be right before the second run is
    // compared with it.
    const int withoutJIT = BuildAndRun(nullptr);
    ASSERT_EQ(610 * 10000 + 5050, withoutJIT);
    EXPECT_EQ(withoutJIT, BuildAndRun(&compiler));
    // The three script functions were offered (the engine may offer more of its own).
    EXPECT_GE(compiler.GetOfferedFunctionCount(), 3u);
    // The engine is already gone here, yet nothing was released, because no function was ever
    // compiled.
    EXPECT_EQ(0u, compiler.GetReleasedFunctionCount());
}

void NotARealJITFunction(asSVMRegisters*, asPWORD) {}

TEST(asCJITCompilerTest, AnswersNotCompiledWithNoNativeFunction)
{
    asCJITCompiler compiler;
    EXPECT_EQ(0u, compiler.GetFlags());
    // Starts non-null, so the null check below proves that the call cleared it.
    asJITFunction output = &NotARealJITFunction;
    EXPECT_LT(compiler.CompileFunction(nullptr, &output), 0);
    EXPECT_EQ(nullptr, output);
    // No function: nothing offered.
    EXPECT_EQ(0u, compiler.GetOfferedFunctionCount());
    EXPECT_LT(compiler.CompileFunction(nullptr, nullptr), 0);

    // Releasing null is not counted; the dummy function after it is.
    compiler.ReleaseJITFunction(nullptr);
    EXPECT_EQ(0u, compiler.GetReleasedFunctionCount());
    compiler.ReleaseJITFunction(&NotARealJITFunction);
    EXPECT_EQ(1u, compiler.GetReleasedFunctionCount());
}

} // namespace
